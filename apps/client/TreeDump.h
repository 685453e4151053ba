#pragma once
// Writes the live object tree of every loaded scene, with each object's
// active flags and its components' widget states, one line per object.

#include <ostream>

void dumpTree(std::ostream& out);
