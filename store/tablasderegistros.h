#pragma once
// The main window's shift record files and the tables read from them: the
// rules behind TFEdit's openers, readers and freeing operations, in plain
// functions that tests call without a window.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// Texts of the two sides.
inline constexpr std::u16string_view kAperturaprofesores =
    u"Error al intentar abrir el archivo de profesores.\nVerifique que su usuario tiene permisos "
    u"de acceso sobre\n";
inline constexpr std::u16string_view kAperturaasignaturas =
    u"Error al intentar abrir el archivo de asignaturas.\nVerifique que su usuario tiene permisos "
    u"de acceso sobre\n";
inline constexpr std::u16string_view kLecturaprofesores =
    u"Error durante la lectura del archivo con los datos de los profesores de este turno.";
inline constexpr std::u16string_view kLecturaasignaturas =
    u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.";

// The text thrown when a record file cannot be opened: the system's text for
// the error code and a line feed (only when the code is not 0), the side's
// text, the path and the advice to ask for the permissions.
std::u16string Mensajedeapertura(int codigo, std::u16string_view texto, const std::string& ruta);

// Opens a record file for reading and update ("r+b"), first creating it
// owner-only when it is missing. Throws what Creararchivoprotegido throws, or
// Error (a bare text) with Mensajedeapertura when the open fails.
std::FILE* Abrirarchivoderegistros(const std::string& ruta, std::u16string_view textodefallo);

// Closes a stream the form holds, once: the field holds none afterwards.
void Cerrararchivo(std::FILE*& archivo);

// The whole records in a file of the given size; a trailing partial record
// does not count.
std::int64_t Cantidadderegistros(std::int64_t tamano, std::size_t tamanoderegistro);

enum class Lectura {
  sinarchivo,  // no stream: table, count and flag left as they were
  completa,    // every whole record of the file is in the table
  fallida,     // a record could not be read whole
};

// Throws the old table away (unless it is freed already) and builds it anew
// from the whole file, entry i being the record at position i, free slots
// included. A file without a whole record leaves no table (flag set). When a
// record cannot be read whole the table keeps only the records read before it,
// so a half-read record is never taken for data.
template <class Registro>
Lectura Leertabla(std::FILE* archivo, std::vector<Registro>& tabla, std::int32_t& cantidad,
                  bool& liberada);

// Frees a table unless it is freed already; the count keeps its value.
template <class Registro>
void Liberartabla(std::vector<Registro>& tabla, bool& liberada);

}  // namespace tarvelo
