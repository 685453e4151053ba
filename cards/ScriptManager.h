#pragma once
// The relation scripts of a character: filled and read by the story and
// relation subsystems; the card row only carries it.

class ScriptManager;
