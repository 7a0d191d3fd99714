// The parts of the trace page that its traces make, apart from the page
// around them: what the native page writes into its skeleton, and what the
// page's own program gives the page for another table.
#pragma once

#include <string>
#include <vector>

#include "stats/mesure/trace/trace.hpp"
#include "trace_texte.hpp"

struct PartiesPage {
  // "Tri par insertion (i), tri fusion (f) et tri rapide (r), entrée
  // aleatoire, 24 éléments": text, not yet escaped for HTML.
  std::string titre;
  // The data block (#donnees), JSON: the schemas of its records, the
  // input, and each sort's name, code, coarse steps and, up to
  // TRACE_DETAIL_MAX elements, fine steps.
  std::string donnees;
  // The key's colours (#teintes), JSON: each input element's colour as the
  // SVG strip paints its cell, and the ink on it.
  std::string teintes;
};

// The parts of the page of one to three sorts of the same input; with
// their rank, equal values are shaded by their rank among the equal values
// of the input. Precondition: `traces` is not empty and every trace has
// the same input.
PartiesPage partiesPage(const std::vector<Trace>& traces,
                        Egales egales = Egales::sansRang);
