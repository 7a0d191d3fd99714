// tri-stats' usage line and help, made from the table of options: each
// row's names, value, help and place in the usage's forms.
#pragma once

#include <string>

// The usage's forms (the measures, a trace, a page) and the note of what
// may stand instead of -e and the sizes, each line within 80 columns,
// without a last newline.
const std::string& usageStats();

// --help: the usage, what the program does, then each option with its
// help, in the table's order, and -e's shapes.
std::string aideStats();
