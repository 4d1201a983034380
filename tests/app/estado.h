#pragma once
// What a start shows, as lines of text a kill test compares: every entry of
// the data folder and of the set files' folder (a file by its size and a
// hash of its bytes, a folder by its name; a record file without a byte is
// left out, as holding no records like a missing one), the window's title
// (the set it names), the set file the data folder's note names, by name,
// and whether it holds the working records ("nota c.tvl: sus registros",
// ": otros registros", ": sin archivo", ": no es un conjunto"; "nota
// ninguna"), the tree's lines as the window shows them, every
// message the start showed, and whether the set counts as saved. Two starts
// show the same data exactly when their lines are equal.
#include <string>
#include <vector>

#include "platform/dialogosguionados.h"

class TFEdit;

namespace prueba {

std::vector<std::string> Estadodelinicio(TFEdit& f, const plataforma::Dialogosguionados& dialogos,
                                         const std::string& conjuntos);

// The entries of one folder as those lines show them, each line beginning
// with `que` ("dato", "conjunto").
std::vector<std::string> Lineasdecarpeta(const std::string& que, const std::string& carpeta);

// A message on one line, its line breaks shown as " / ".
std::string Enunalinea(const std::u16string& texto);

}  // namespace prueba
