#pragma once
// Whether the places a run writes to can be written, asked before the run
// sends anything, so that a run never plays for minutes to lose its output
// at the end.

#include <filesystem>
#include <optional>
#include <string>

// Why the folder cannot take files, beginning with `what` ("the data
// folder"); none when it can: it exists or can be made, is a folder, and a
// probe file can be made new in it under a name nobody can guess, written
// and removed again (a read-only or full disk fails here).
std::optional<std::string> folderProblem(const std::filesystem::path& folder,
                                         const std::string& what);

// Why the folder cannot be the run's data folder, beginning "the data
// folder"; none when it can. Beyond folderProblem's rules, it must belong to
// the user and be writable by nobody else (what others could have planted
// in it is not trusted): not by others, nor by its group unless that is the
// user's own (their primary group, listing no other member). One that
// others can read is made private (0700). Only the probe, under a name
// nobody can guess, is written, and only once the folder passed.
std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder);

// The same rule on an open folder, named `name` in the answer.
std::optional<std::string> privateFolderProblem(int folder, const std::string& name);

// Why the file cannot be written, beginning with `what`; none when it can.
// Its folder is made when missing; a file that was not there before is not
// left behind.
std::optional<std::string> fileProblem(const std::filesystem::path& file, const std::string& what);
