// Making the table to sort, and writing it out.
#pragma once

#include <cstdint>

// The exclusive bound of the values both programs generate, what their
// drivers pass as MAX: the table holds 0 to 49.
inline constexpr int64_t BORNE_VALEURS = 50;

// Writes the line "rand def", then fills T[0, taille) with the next draws of
// the C library's rand(), each reduced modulo MAX (MAX >= 1). The generator is
// never seeded here, so every run fills the same table.
void genTab(int64_t* T, int64_t taille, int64_t MAX);

// Fills T[0, taille) as genTab does, without writing anything.
void remplirTab(int64_t* T, int64_t taille, int64_t MAX);

// Writes T[0, s) on one line of standard output as "[ a , b , c ]". With s < 1
// it writes "[ ]" and reads nothing from T.
void affichertab(const int64_t* T, int32_t s);
