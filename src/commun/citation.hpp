// Words of the input quoted back in a message: what a user typed or a file
// held, shown so that it can neither act on the terminal (an escape
// sequence, another control byte) nor cut the message short (a NUL byte)
// nor fill the screen (a token of megabytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The characters a quotation shows at most: more than the longest value,
// option or shape name, so that those are shown whole.
inline constexpr std::size_t CITATION_MAX = 32;

// `texte` between single quotes, for a message: its first `auPlus`
// characters, then "…" where it is longer or where `suite` says that more
// of it followed. Valid UTF-8 is shown as it is, but for the control
// characters (C0, DEL, C1) and those that hide or reorder text unseen
// (zero-width, bidirectional overrides): those, and each byte that is not
// valid UTF-8, are shown as a backslash and three octal digits a byte
// ("\033", "\377"), a NUL as "\0" where no digit comes next, and a
// backslash is doubled, so that no two texts show alike. A character
// escaped counts as one.
std::string citer(std::string_view texte, bool suite = false,
                  std::size_t auPlus = CITATION_MAX);

// A path between single quotes, escaped as citer escapes text: whole where
// it has at most `auPlus` characters, else its first auPlus - auPlus / 2
// and its last auPlus / 2 with "…" between, so that a long path is still
// known by where it starts and by its file's name.
std::string citerChemin(std::string_view chemin,
                        std::size_t auPlus = CITATION_MAX);
