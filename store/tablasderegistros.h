#pragma once
// The shift's record tables and the one reader every window uses: the main
// window (which keeps the files open for update), the generation run and the
// viewer (which read them read-only). A table is one value: the records,
// their count and whether a table is held.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/errores.h"
#include "store/registros.h"

namespace tarvelo {

// Entry i is the record at position i of its file, free slots included. A
// freed table holds no records; its count keeps the value it had.
template <class Registro>
struct Tabladeregistros {
  std::vector<Registro> registros;
  std::int32_t cantidad = 0;
  bool liberada = true;
};
using Tabladeprofesores = Tabladeregistros<Profesor>;
using Tabladeasignaturas = Tabladeregistros<Asignatura>;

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
// Follows what the main window tells of a record file of its shift that
// cannot be opened or read even at a second try: the window closes keeping
// every working file, rather than show the shift as if it had no records.
inline constexpr char16_t kTurnoilegible[] =
    u"\n\nLos datos de este turno no se pueden leer, y no se mostrarán como si el turno estuviera vacío: "
    u"Tarvelo se cerrará ahora sin borrar nada. Al iniciarse de nuevo volverá a intentar leerlos.";
// Why a read of a record file failed, for the text of a failed read: the
// system's text for the code, or, for a code of 0, that the file ended
// before the records its size counts.
std::u16string Causadelectura(int codigo);
// The side's read failure text, the file's full path, the cause
// (Causadelectura) and kTurnoilegible.
std::u16string Mensajedelectura(std::u16string_view texto, const std::string& ruta, int codigo);

// The text thrown when a record file cannot be opened: the reason
// (Motivodearchivo: the size of a file refused as larger than a shift's
// file, given here from its descriptor; what the path is when it is no
// regular file; else the system's text for the code) and a line feed, only
// when the code is not 0, the side's text, the path and the advice to ask
// for the permissions.
std::u16string Mensajedeapertura(int codigo, std::u16string_view texto, const std::string& ruta,
                                 std::uint64_t tamano = 0);

// What Abrirarchivoderegistros throws, with the same text, for a path that
// holds something no record file can be: an entry of another kind than a
// regular file, or a file larger than a file of its name can be. Unlike a
// call that failed, no second try and no later start can read it: whoever
// would stop for it stops for good.
class Noesarchivoderegistros : public Error {
 public:
  using Error::Error;
};

// Opens a record file for reading and update, first creating it owner-only
// when it is missing; gives its descriptor. Throws what Creararchivoprotegido
// throws, or Error (a bare text) with Mensajedeapertura when the open fails,
// as Noesarchivoderegistros when the path holds no regular file or one
// larger than a file of its name can be (EFBIG, Tamanomaximo: its size told).
int Abrirarchivoderegistros(const std::string& ruta, std::u16string_view textodefallo);

// Closes a descriptor held, once: it holds -1 afterwards.
void Cerrararchivo(int& archivo);

// The whole records in a file of the given size; a trailing partial record
// does not count.
std::int64_t Cantidadderegistros(std::int64_t tamano, std::size_t tamanoderegistro);

enum class Lectura {
  sinarchivo,  // no descriptor: the table is left as it was
  completa,    // every whole record of the file is in the table
  fallida,     // a record could not be read whole
};

// Throws the old table away (unless it is freed already) and builds it anew
// from the whole file, from its start. A file without a whole record leaves
// no table. When a record cannot be read whole the table keeps only the
// records read before it, so a half-read record is never taken for data;
// error then holds the system's code of the call that failed (0 when the
// file ended early). A file of more records than a shift can have
// (Registrosadmitidos) leaves no table and fails with EFBIG before anything
// is read; a table that cannot be allocated, with ENOMEM.
template <class Registro>
Lectura Leertabla(int archivo, Tabladeregistros<Registro>& tabla, int& error);

// Frees a table unless it is freed already.
template <class Registro>
void Liberartabla(Tabladeregistros<Registro>& tabla);

}  // namespace tarvelo
