// The project's item that carries the run's dialog settings file in the project
// stream "Dialogs": on a project save the whole file is copied into the stream, in
// pieces of 1024 bytes, and its name is remembered with the project; on a project
// open the stream is written back into a file, which becomes the run's settings
// file.
//
// These are the item's two copies on the stream's bytes, which the project's save
// and open call with the settings path the dialog engine keeps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kProjectDialogsStream[] = "Dialogs";

// Copies the settings file into the stream's bytes; false (the stream empty) when
// it cannot be read.
bool mSaveProjectDialogs(const std::string& settingsPath, std::vector<uint8_t>& stream);
// Writes the stream into a file of the project's remembered name, reduced to its
// part after the last folder separator, in the temporary-files folder; once it is
// complete the run's old settings file (when there is one) is deleted. The new
// settings path, or "" when the file cannot be written (the old file then stays).
std::string mOpenProjectDialogs(const std::string& settingsPath, const std::string& rememberedName,
                                const std::vector<uint8_t>& stream);
