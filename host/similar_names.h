// The simulator variables the simulated aircraft has that look like a name it does not have,
// for the messages that answer such a name (interactive mode's prompt, script mode's `set`).
#pragma once

#include <string>

// The known names that share a word with the name typed (all of them when none does), as many
// as some 100 characters hold, separated by "; ", with the count of all when some are left out.
std::string similarVariableNames(const std::string& typed);
