#pragma once
// A placeholder utility type with no members; kept so that code naming it
// still builds.

class SUtil {};
