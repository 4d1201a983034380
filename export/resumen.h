#pragma once
// The summary report "resumen.txt" of a shift: the weekly hours of the shift,
// of each group and of each teacher, as text with CR LF line ends, one byte a
// character (ISO-8859-1).
#include <span>
#include <string>
#include <string_view>

#include "store/registros.h"

namespace tarvelo {

inline constexpr char kArchivoderesumen[] = "resumen.txt";

// The order of the teacher lines: the viewer's list order (Compararespanol),
// which ignores letter case.
bool Compararnombres(std::u16string_view a, std::u16string_view b);

// The report's bytes. Only live teachers (numero 1 or more) and their subjects
// count. Groups are told apart by their label (year, "°", a blank, the
// division in double quotes), in the order of their UTF-16 units; teachers by
// Compararnombres, one line for each live teacher even when two labels differ
// in letter case only (in file order then). A character the report's code has
// no byte for (above U+00FF, or a control character) is written "?", and the
// columns line up by the characters written.
std::string Textoderesumen(std::span<const Profesor> profesores, std::span<const Asignatura> asignaturas);

// Writes the report of the records into the data folder (ending in "/"),
// replacing an earlier one as a whole, and gives its path. Throws Error
// "Se produjo un error al intentar abrir el archivo:\n" + the path when it
// cannot be written; an earlier report then stays whole.
std::string Generarresumen(const std::string& carpeta, std::span<const Profesor> profesores,
                           std::span<const Asignatura> asignaturas);

// What the user is told when the report was written but the desktop's
// opener failed on it: the notice's title, and where the report is.
inline constexpr std::u16string_view kTitulodelresumen = u"Resumen de datos";
std::u16string Textoderesumennoabierto(const std::string& ruta);

}  // namespace tarvelo
