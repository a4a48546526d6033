/*
 * Finds out what a table column holds from the words in its header cell, in English, German,
 * French, Spanish, Italian or Dutch. A cell is first reduced to a key of lower-case letters and
 * digits, and the key is then compared with one constant word table. The key step has to come
 * first, because the comparisons are exact and the table holds only words in that reduced form.
 * One lookup gives the role of a whole key; the other asks whether a key fits a given role and
 * also accepts some words inside longer keys.
 */
#include "kits/text/header_words.h"

namespace text {
namespace {

using R = ColumnRole;

// Keys must be spelled as HeaderKey would give them: lower case, no blanks, no accents. German
// words with an umlaut stand twice, as "eroeffnung" for a cell with the umlaut and "eroffnung" for
// one typed without its dots. A trailing true lets KeyNames find the word inside a longer key;
// short words such as "n" or "no" go without it, as they would turn up in unrelated headers. A
// word shared by languages, such as "volume", has a row for each, with the same role, so the order
// of those rows does not change the answer.
constexpr HeaderWord kWords[] = {
    // The date of the row.
    {"date", R::Date, "en", true},           {"day", R::Date, "en"},
    {"tradedate", R::Date, "en"},            {"tradingdate", R::Date, "en"},
    {"timestamp", R::Date, "en"},            {"datum", R::Date, "de", true},
    {"tag", R::Date, "de"},                  {"handelstag", R::Date, "de"},
    {"jour", R::Date, "fr"},                 {"seance", R::Date, "fr"},
    {"fecha", R::Date, "es", true},          {"dia", R::Date, "es"},
    {"data", R::Date, "it", true},           {"giorno", R::Date, "it"},
    {"dag", R::Date, "nl"},
    // The first price of the day.
    {"open", R::Open, "en"},                 {"openprice", R::Open, "en"},
    {"opening", R::Open, "en"},              {"openingprice", R::Open, "en"},
    {"eroeffnung", R::Open, "de"},           {"eroffnung", R::Open, "de"},
    {"eroeffnungskurs", R::Open, "de"},      {"eroffnungskurs", R::Open, "de"},
    {"erster", R::Open, "de"},               {"ersterkurs", R::Open, "de"},
    {"anfang", R::Open, "de"},               {"anfangskurs", R::Open, "de"},
    {"eroeffn", R::Open, "de"},              {"eroffn", R::Open, "de"},
    {"ouverture", R::Open, "fr"},            {"ouv", R::Open, "fr"},
    {"apertura", R::Open, "es"},             {"apertura", R::Open, "it"},
    {"openingskoers", R::Open, "nl"},        {"openen", R::Open, "nl"},
    // The highest price.
    {"high", R::High, "en"},                 {"highprice", R::High, "en"},
    {"dayhigh", R::High, "en"},              {"hoch", R::High, "de"},
    {"hoechst", R::High, "de"},              {"hochst", R::High, "de"},
    {"hoechstkurs", R::High, "de"},          {"hochstkurs", R::High, "de"},
    {"tageshoch", R::High, "de"},            {"haut", R::High, "fr"},
    {"plushaut", R::High, "fr"},             {"maximo", R::High, "es"},
    {"max", R::High, "es"},                  {"alto", R::High, "es"},
    {"massimo", R::High, "it"},              {"max", R::High, "it"},
    {"hoog", R::High, "nl"},                 {"hoogste", R::High, "nl"},
    {"hoogstekoers", R::High, "nl"},
    // The lowest price.
    {"low", R::Low, "en"},                   {"lowprice", R::Low, "en"},
    {"daylow", R::Low, "en"},                {"tief", R::Low, "de"},
    {"tiefst", R::Low, "de"},                {"tiefstkurs", R::Low, "de"},
    {"tagestief", R::Low, "de"},             {"bas", R::Low, "fr"},
    {"plusbas", R::Low, "fr"},               {"minimo", R::Low, "es"},
    {"min", R::Low, "es"},                   {"bajo", R::Low, "es"},
    {"minimo", R::Low, "it"},                {"min", R::Low, "it"},
    {"laag", R::Low, "nl"},                  {"laagste", R::Low, "nl"},
    {"laagstekoers", R::Low, "nl"},
    // The last price of the day.
    {"close", R::Close, "en"},               {"closelast", R::Close, "en"},
    {"closeprice", R::Close, "en"},          {"closingprice", R::Close, "en"},
    {"last", R::Close, "en"},                {"lastprice", R::Close, "en"},
    {"price", R::Close, "en"},               {"schluss", R::Close, "de"},
    {"schlusskurs", R::Close, "de"},         {"letzter", R::Close, "de"},
    {"letzterkurs", R::Close, "de"},         {"kurs", R::Close, "de"},
    {"zuletzt", R::Close, "de"},
    {"cloture", R::Close, "fr"},             {"dernier", R::Close, "fr"},
    {"derniercours", R::Close, "fr"},        {"coursdecloture", R::Close, "fr"},
    {"cierre", R::Close, "es"},              {"ultimo", R::Close, "es"},
    {"precio", R::Close, "es"},              {"chiusura", R::Close, "it"},
    {"ultimo", R::Close, "it"},              {"prezzodichiusura", R::Close, "it"},
    {"slot", R::Close, "nl"},                {"slotkoers", R::Close, "nl"},
    {"laatst", R::Close, "nl"},              {"laatstekoers", R::Close, "nl"},
    // The last price adjusted for dividends and splits.
    {"adjclose", R::AdjClose, "en"},         {"adjustedclose", R::AdjClose, "en"},
    {"bereinigterschluss", R::AdjClose, "de"}, {"clotureajustee", R::AdjClose, "fr"},
    {"cierreajustado", R::AdjClose, "es"},   {"chiusuraaggiustata", R::AdjClose, "it"},
    {"chiusurarettificata", R::AdjClose, "it"}, {"aangepastslot", R::AdjClose, "nl"},
    // The shares traded.
    {"volume", R::Volume, "en"},             {"vol", R::Volume, "en"},
    {"volumen", R::Volume, "de"},            {"stuecke", R::Volume, "de"},
    {"stucke", R::Volume, "de"},             {"handelsvolumen", R::Volume, "de"},
    {"umsatzinstueck", R::Volume, "de"},     {"umsatzinstuck", R::Volume, "de"},
    {"volume", R::Volume, "fr"},             {"volumen", R::Volume, "es"},
    {"volume", R::Volume, "it"},             {"volume", R::Volume, "nl"},
    // The drawn numbers of a results file, numbered ("Zahl 1") or not.
    {"number", R::DrawnNumber, "en", true},  {"ball", R::DrawnNumber, "en", true},
    {"num", R::DrawnNumber, "en"},           {"no", R::DrawnNumber, "en"},
    {"n", R::DrawnNumber, "en"},             {"nr", R::DrawnNumber, "en"},
    {"b", R::DrawnNumber, "en"},             {"wb", R::DrawnNumber, "en"},
    {"main", R::DrawnNumber, "en"},          {"regular", R::DrawnNumber, "en"},
    {"drawn", R::DrawnNumber, "en"},         {"zahl", R::DrawnNumber, "de", true},
    {"gewinnzahl", R::DrawnNumber, "de"},    {"numero", R::DrawnNumber, "fr", true},
    {"boule", R::DrawnNumber, "fr", true},   {"numero", R::DrawnNumber, "es", true},
    {"bola", R::DrawnNumber, "es", true},    {"numero", R::DrawnNumber, "it", true},
    {"estratto", R::DrawnNumber, "it", true}, {"getal", R::DrawnNumber, "nl", true},
    {"nummer", R::DrawnNumber, "nl", true},  {"bal", R::DrawnNumber, "nl"},
    // A number from a machine of its own.
    {"pb", R::ExtraNumber, "en"},            {"mb", R::ExtraNumber, "en"},
    {"mega", R::ExtraNumber, "en"},          {"power", R::ExtraNumber, "en"},
    {"bonus", R::ExtraNumber, "en", true},   {"extra", R::ExtraNumber, "en", true},
    {"megaball", R::ExtraNumber, "en", true}, {"powerball", R::ExtraNumber, "en", true},
    {"supp", R::ExtraNumber, "en", true},    {"special", R::ExtraNumber, "en", true},
    {"lucky", R::ExtraNumber, "en", true},   {"star", R::ExtraNumber, "en", true},
    {"zusatz", R::ExtraNumber, "de", true},  {"superzahl", R::ExtraNumber, "de", true},
    {"chance", R::ExtraNumber, "fr", true},  {"complementaire", R::ExtraNumber, "fr", true},
    {"etoile", R::ExtraNumber, "fr", true},  {"complementario", R::ExtraNumber, "es", true},
    {"reintegro", R::ExtraNumber, "es", true}, {"estrella", R::ExtraNumber, "es", true},
    {"jolly", R::ExtraNumber, "it", true},   {"reservegetal", R::ExtraNumber, "nl", true},
    // Figures beside a drawing that are never drawn numbers.
    {"multiplier", R::NotDrawn, "en", true}, {"plier", R::NotDrawn, "en", true},
    {"play", R::NotDrawn, "en", true},       {"jackpot", R::NotDrawn, "en", true},
    {"prize", R::NotDrawn, "en", true},      {"winner", R::NotDrawn, "en", true},
    {"payout", R::NotDrawn, "en", true},     {"sales", R::NotDrawn, "en", true},
    {"estimated", R::NotDrawn, "en", true},  {"rollover", R::NotDrawn, "en", true},
    {"quote", R::NotDrawn, "de", true},      {"einsatz", R::NotDrawn, "de", true},
    {"gewinner", R::NotDrawn, "de", true},   {"gain", R::NotDrawn, "fr", true},
    {"rapport", R::NotDrawn, "fr", true},    {"premio", R::NotDrawn, "es", true},
    {"bote", R::NotDrawn, "es", true},       {"montepremi", R::NotDrawn, "it", true},
    {"vincit", R::NotDrawn, "it", true},     {"prijs", R::NotDrawn, "nl", true},
};

// The letters a two-byte UTF-8 character or a byte of the Western code page
// stands for (lower case), or nothing for the others.
std::string_view Folded(unsigned code) {
  // Capital and small forms lie 0x20 apart and share a case, so the result needs no further
  // lowering. The views point to string literals and stay valid.
  switch (code) {
    // Umlauts become two letters, as German writes them without the dots, so a cell "Eröffnung"
    // meets the key "eroeffnung".
    case 0xC4: case 0xE4: return "ae";
    case 0xD6: case 0xF6: return "oe";
    case 0xDC: case 0xFC: return "ue";
    // "Schluß" becomes "schluss", the spelling in the table.
    case 0xDF: return "ss";
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC5:
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE5: return "a";
    case 0xC7: case 0xE7: return "c";
    // Accents are simply dropped here: "Séance" gives "seance" and "Étoile" gives "etoile".
    case 0xC8: case 0xC9: case 0xCA: case 0xCB:
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return "e";
    case 0xCC: case 0xCD: case 0xCE: case 0xCF:
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return "i";
    case 0xD1: case 0xF1: return "n";
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD8:
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF8: return "o";
    case 0xD9: case 0xDA: case 0xDB: case 0xF9: case 0xFA: case 0xFB: return "u";
    // The signs 0xD7 and 0xF7 and the letters without a case above add nothing to the key.
    default: return "";
  }
}

}  // namespace

// The span looks into the constant table, so it stays valid for the whole run of the program.
std::span<const HeaderWord> HeaderWords() { return kWords; }

// Blanks, punctuation and other signs vanish, so "Close/Last" and "close last" both give
// "closelast". Digits stay: "Zahl 1" gives "zahl1", which RoleNamed does not know but KeyNames
// finds through "zahl". A cell without letters or digits, such as "%", gives an empty key, and
// that matches no role.
std::string HeaderKey(std::string_view cell) {
  std::string key;
  // This is a starting size, not a limit: an umlaut held in a single byte adds two letters, so the
  // key can grow longer than the cell.
  key.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and miss the range
    // tests below.
    const auto c = static_cast<unsigned char>(cell[i]);
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      key += static_cast<char>(c);
    } else if ((c == 0xC3) && i + 1 < cell.size() && (static_cast<unsigned char>(cell[i + 1]) & 0xC0) == 0x80) {
      // U+00C0..U+00FF in UTF-8: C3 followed by the low six bits plus 0x40.
      key += Folded(0xC0u + (static_cast<unsigned char>(cell[i + 1]) & 0x3Fu));
      ++i;
    } else if (c >= 0xC0) {
      // Here a single byte is taken as a Western code page letter: 0xE9 alone gives "e". The order
      // of the branches matters, because 0xC3 also passes this test and would be folded as a
      // letter of its own if the two-byte form were not tried first.
      key += Folded(c);
    }
  }
  return key;
}

// The whole key must match, so "drawdate" gives None although it contains "date". The key has to
// come from HeaderKey; "Date" with its capital is not found.
ColumnRole RoleNamed(std::string_view key) {
  for (const HeaderWord& w : kWords)
    if (w.key == key) return w.role;
  return ColumnRole::None;
}

// A key can name more than one role. "powerball" is an ExtraNumber by its own row and also a
// DrawnNumber, because "ball" may match inside it, so a caller that wants a single answer has to
// choose the order in which it asks.
bool KeyNames(std::string_view key, ColumnRole role) {
  // The role is compared first, so words of other roles cannot answer. "powerplay" is NotDrawn
  // through "play", but no ExtraNumber, since "power" must be the whole key.
  for (const HeaderWord& w : kWords)
    if (w.role == role && (w.key == key || (w.part && key.find(w.key) != std::string_view::npos))) return true;
  return false;
}

}  // namespace text
