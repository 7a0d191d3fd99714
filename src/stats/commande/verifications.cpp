// The checks across tri-stats' options, each once everything is read, the
// trace's read from its form's row.

#include "verifications.hpp"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "algorithmes.hpp"
#include "commun/arguments.hpp"
#include "contrat.hpp"
#include "options_stats.hpp"

namespace {

// The options of the forms that `choisie` picks, "--svg ou --html".
template <typename Choix>
std::string optionsDesFormes(Choix choisie) {
  std::string texte;
  for (const FormeDeTrace& f : formesDeTrace()) {
    if (!choisie(f)) continue;
    // The separator goes in only once something is written, so one match gives its bare name and
    // no match gives an empty string.
    if (!texte.empty()) texte += " ou ";
    texte += f.option;
  }
  return texte;
}

}  // namespace

FormeTrace formeDemandee(const Lecture& lu) {
  const FormeDeTrace* demandee = &formeDeTrace(FormeTrace::texte);
  bool aucune = true;
  for (const FormeDeTrace& f : formesDeTrace()) {
    // `aucune` lets the first form given replace the text form whatever their limits. After that
    // only a strictly smaller limit wins: limits of 1000, 200 and 200, in table order, give the
    // second.
    if (!lu.donnee(f.forme) || (!aucune && f.limite >= demandee->limite)) {
      continue;
    }
    demandee = &f;
    aucune = false;
  }
  return demandee->forme;
}

// Must run before verifierTrace, which reads an empty `trace` as no trace asked for. Letters or a
// size already given are left as they are.
void completerParLesFormes(Lecture& lu) {
  OptionsStats& o = lu.options;
  for (const FormeDeTrace& f : formesDeTrace()) {
    if (!lu.donnee(f.forme)) continue;
    if (f.plusieurs && o.trace.empty()) {
      for (const Algorithme& a : tableDesTris()) {
        if (a.tracer != nullptr) o.trace += a.lettre;
      }
    }
    // A size filled in beside --table or --fichier would make verifierTableDonnee refuse the
    // command for a size the user never typed.
    if (f.tableParDefaut > 0 && o.tailles.empty() && !lu.table &&
        o.fichier.empty()) {
      o.tailles = {f.tableParDefaut};
      o.pageSansTable = true;
    }
  }
}

// Expects `formeTrace` to be decoded already and, for --table, prendreTable to have set `tailles`:
// the size check at the end refuses an empty list.
std::optional<std::string> verifierTrace(const Lecture& lu) {
  const OptionsStats& o = lu.options;
  // The forms given, in the table's order: those that stand alone, and
  // those that refine one of them.
  std::vector<const FormeDeTrace*> seules, precisions;
  // A row whose `precise` is its own form stands alone. --detail lands in the other list, so --csv
  // --detail doesn't count as two competing forms.
  for (const FormeDeTrace& f : formesDeTrace()) {
    if (!lu.donnee(f.forme)) continue;
    (f.precise == f.forme ? seules : precisions).push_back(&f);
  }
  const auto option = [](const FormeDeTrace* f) {
    return std::string(f->option);
  };
  if (o.trace.empty()) {
    // --csv also goes with the report.
    for (const FormeDeTrace* f : seules) {
      if (!f->rapportAussi) return option(f) + " ne va qu'avec --trace";
    }
    if (!precisions.empty()) {
      return option(precisions[0]) + " ne va qu'avec --trace";
    }
    return std::nullopt;
  }
  if (seules.size() > 1) {
    return option(seules[0]) + " et " + option(seules[1]) +
           " s'excluent : une forme de trace";
  }
  // A refinement may have come without its base form, which the count above doesn't catch.
  for (const FormeDeTrace* f : precisions) {
    if (!lu.donnee(f->precise)) {
      return option(f) + " ne va qu'avec --trace et " +
             option(&formeDeTrace(f->precise));
    }
  }
  const FormeDeTrace& forme = formeDeTrace(o.formeTrace);
  if (o.trace.size() > 1 && !forme.plusieurs) {
    return "--trace " + o.trace + " : plusieurs tris ne se montrent qu'avec " +
           optionsDesFormes([](const FormeDeTrace& f) { return f.plusieurs; });
  }
  // Tests the flag rather than `algorithmes`, which holds default letters even when -a is absent.
  if (lu.lettresDonnees || o.theorie) {
    return std::string("--trace prend sa lettre, sans -a ni --theorie");
  }
  if (o.desordre || !o.cache.empty()) {
    return std::string(
        "--trace montre les étapes d'un tri, sans --desordre ni --cache");
  }
  // Zero means --tables was not given, since optionTables accepts nothing below 1.
  if (o.tables != 0) {
    return std::string("--trace montre une seule table, sans --tables");
  }
  // Without -e the default shape is still in the list, so a plain trace passes; -e with two shapes
  // stops here.
  if (o.formes.size() != 1) {
    return std::string("--trace prend une seule forme d'entrée");
  }
  if (o.stabilite && !forme.sansRangs.empty()) {
    return std::string(forme.option) +
           " ne montre pas les rangs de --stabilite : prenez " +
           std::string(forme.sansRangs);
  }
  // For a file, prendreTable runs the size check once the values are known.
  if (!o.fichier.empty()) return std::nullopt;  // its size comes later
  return verifierTailleTrace(o);
}

std::optional<std::string> verifierCodes(const Lecture& lu) {
  const OptionsStats& o = lu.options;
  // Of the options that measure, trace or give a table, the first given;
  // a trace's forms by their rows, but --csv, which also writes the
  // grades.
  std::string_view donnee;
  // The order of the pairs decides which option the message names: --cache with -e reports
  // --cache. The flags and texts kept in `lu` tell a given option from a default.
  for (const auto& [oui, nom] :
       {std::pair<bool, std::string_view>{o.theorie, "--theorie"},
        {o.desordre, "--desordre"},
        {!o.cache.empty(), "--cache"},
        {o.stabilite, "--stabilite"},
        {lu.texteTables.has_value(), "--tables"},
        {lu.lettresDonnees, "-a"},
        {lu.formesDonnees, "-e"},
        {!o.trace.empty(), "--trace"}}) {
    if (oui) {
      donnee = nom;
      break;
    }
  }
  for (const FormeDeTrace& f : formesDeTrace()) {
    if (!donnee.empty()) break;
    if (f.forme != FormeTrace::csv && lu.donnee(f.forme)) donnee = f.option;
  }
  if (donnee.empty() && lu.table) donnee = "--table";
  if (donnee.empty() && !o.fichier.empty()) donnee = "--fichier";
  if (!donnee.empty()) {
    return "--verifier note des codes, sans " + std::string(donnee) +
           " : avec --csv ou -o seulement";
  }
  if (o.codes.empty()) {
    return std::string(
        "--verifier attend des codes, ou - pour les lire sur l'entrée "
        "standard");
  }
  // A second "-" would find standard input already consumed by the first.
  if (std::count(o.codes.begin(), o.codes.end(), "-") > 1) {
    return std::string(
        "--verifier lit l'entrée standard une seule fois : donnez - une "
        "fois");
  }
  return std::nullopt;
}

// Must run before prendreTable, which fills `tailles` and clears `fichier`; the table's own size
// would then be refused as one typed beside it.
std::optional<std::string> verifierTableDonnee(const Lecture& lu) {
  const OptionsStats& o = lu.options;
  if (!lu.table && o.fichier.empty()) return std::nullopt;
  if (lu.table && !o.fichier.empty()) {
    return std::string("--table et --fichier s'excluent : une seule table");
  }
  // Exactly one source is left at this point, so testing `lu.table` is enough to name it.
  const std::string option = lu.table ? "--table" : "--fichier";
  if (!o.tailles.empty() || lu.formesDonnees) {
    return option + " donne l'entrée : sans taille ni -e";
  }
  // --tables' next tables are further draws, which a given table has not.
  if (o.tables != 0) return option + " donne une seule table, sans --tables";
  return std::nullopt;
}

std::optional<std::string> verifierTailleTrace(const OptionsStats& o) {
  if (o.trace.empty()) return std::nullopt;
  // Also guards the `tailles[0]` below against an empty list.
  if (o.tailles.size() != 1) {
    return std::string("--trace prend une seule taille");
  }
  const FormeDeTrace& forme = formeDeTrace(o.formeTrace);
  // The limit itself is accepted: with a limit of 200, 200 elements pass and 201 are refused.
  if (o.tailles[0] > forme.limite) {
    return "--trace montre au plus " + std::to_string(forme.limite) +
           " éléments" + std::string(forme.enMots) + ", pas " +
           std::to_string(o.tailles[0]);
  }
  return std::nullopt;
}

// Turns the values into the run's single shape and size, so later code handles them like any other
// input. `formeTrace` must be decoded first, as the final check uses its limit. The options stay
// changed even when that check returns an error.
std::optional<std::string> prendreTable(OptionsStats& options,
                                        std::vector<int64_t> valeurs) {
  // The reader refuses a table of more values than a size may be.
  TRI_PRECONDITION(valeurs.size() <= static_cast<uint64_t>(TAILLE_MAX));
  // Taken before `valeurs` is moved from below.
  const auto n = static_cast<int64_t>(valeurs.size());
  options.tailles = {n};
  // The values sit behind a shared pointer to const, so copies of this shape share one array.
  options.formes = {Forme{
      .genre = Forme::Genre::donnee,
      .nom = "table",
      .donnees =
          std::make_shared<const std::vector<int64_t>>(std::move(valeurs))}};
  options.fichier.clear();
  // Without a trace this returns nothing, so a table that is only measured meets no form's limit.
  return verifierTailleTrace(options);
}
