// Captions with "&" access marks, as menus and controls take them.
#pragma once

#include <string>

namespace sim {

// The caption as the user reads it: "&Dock to &Top" is "Dock to Top", and
// "&&" stands for one "&".
std::string WithoutAccessMarks(const std::string& caption);

}  // namespace sim
