#pragma once
// A change of files made in place that must happen whole (in this program, a
// change of a shift's teacher and subject files), through a journal in the
// folder. Before the first write the change is written down whole: each
// write with the bytes it covers before and after, the files it voids and
// the file it replaces at its end. Then the writes go into the files, and
// once every one is on the disk a commit record is added to the journal and
// made durable. That record is the one decision: a start that finds a
// journal without it undoes the change from the bytes before, one with it
// redoes it from the bytes after. Both are idempotent over whatever a kill
// or a power cut left in the files (a write torn into any subset of its
// sectors included), so the files end exactly as before the change or
// exactly as after it, and never is a file's content read to guess how far
// the change went. A run whose write fails undoes the change with the very
// code a start runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The journal in the folder: hidden, never a ".dat" file, so no save packs
// it. It belongs to the working set it was written for: a swap of the
// working set moves it aside with that set's files, and deletes it with
// them once the new set is in.
inline constexpr char kArchivodiario[] = ".tarvelo-diario";
// A journal that cannot be read as ours, or that fits the files in no way,
// is never deleted: it is set aside under this name and a number ("-1",
// "-2"...), and the user is told where.
inline constexpr char kPrefijodiarioapartado[] = ".tarvelo-diario-dañado-";

// One write made in place into a file of the folder.
struct Escrituraenlugar {
  std::string archivo;                 // the file's name in the folder
  bool vaciar = false;                 // the file is cut to nothing
  std::int64_t posicion = 0;           // where `despues` goes; 0 when vaciar
  std::int64_t tamanoanterior = 0;     // the file's size before this write
  std::vector<unsigned char> antes;    // the bytes `despues` covers, as they were (all of them when vaciar)
  std::vector<unsigned char> despues;  // the bytes written; none when vaciar
  bool operator==(const Escrituraenlugar&) const = default;
};

// A file as a change found it: whether it was there, and its size and a
// check sum of its bytes, to know it again. One that could not be read is
// `ilegible`: any file found in its place is taken for it. An entry of
// another kind (a symbolic link, a folder, a pipe) is `noregular`: no file
// of ours, never deleted; that is known only of one looked at now, a
// journal keeps no word of it.
struct Huella {
  bool hay = false;
  bool ilegible = false;
  std::uint64_t tamano = 0;
  std::uint64_t suma = 0;
  bool noregular = false;
  bool operator==(const Huella&) const = default;
};
// The file at `ruta` as it is now; `error` the errno of a read that failed
// (then `hay` and `ilegible`; an entry of another kind is `hay` and
// `noregular`, with no error).
Huella Huelladearchivo(const std::string& ruta, int& error);

// A file the change voids (a timetable made for the files as they were):
// deleted at the change's end, only when it is still the one the change
// found (one made after the change is never the one it voided).
struct Borradodearchivo {
  std::string archivo;
  Huella huella;  // filled in by Hacertransaccion
  bool operator==(const Borradodearchivo&) const = default;
};

// A file written whole at the change's end (a tree of what the files hold).
struct Reemplazodearchivo {
  std::string archivo;
  std::string bytes;
  bool operator==(const Reemplazodearchivo&) const = default;
};

struct Transaccion {
  // The working set it is made in (durable/identidad.h), given by
  // Hacertransaccion: a start ends it only over that set's files.
  std::string identidad;
  // Made in this order; several may go into one file, over the same bytes
  // too: each covers the file as the writes before it left it.
  std::vector<Escrituraenlugar> escrituras;
  std::vector<Borradodearchivo> borrados;
  std::optional<Reemplazodearchivo> reemplazo;
  bool operator==(const Transaccion&) const = default;
};

// The journal's bytes: the change, then, once it is committed, the commit
// record. Codificardiario gives the change alone; Confirmaciondediario the
// record that commits it.
std::string Codificardiario(const Transaccion& transaccion);
std::string Confirmaciondediario(std::string_view diario);
struct Diarioleido {
  Transaccion transaccion;
  bool confirmado = false;  // the commit record follows the change, whole
};
// Nothing for bytes that are not a whole change of ours (damaged, or made
// by someone else): never trusted beyond what they hold. What follows a
// whole change other than its exact commit record, but no longer than one
// (a record torn by a power cut), leaves it uncommitted; anything longer is
// no journal of ours.
std::optional<Diarioleido> Decodificardiario(std::string_view bytes);

// A file the change writes, held open for update by the caller.
struct Archivoabierto {
  std::string archivo;
  int fd = -1;
};

struct Resultadodetransaccion {
  // 0: the change is made. Otherwise the errno of what stopped it: of the
  // write that failed (`fallida`, the index of the write as given; for a
  // file's flush, of the first write into that file), or of a step before
  // the first write (a file read as the change finds it, the set's
  // identity, the journal) or of the commit (`fallida` == the number of
  // writes given): the files are then as they were before the change...
  int error = 0;
  std::size_t fallida = 0;
  // With error: the path of the file whose call failed (a written file, a
  // file read, the identity file kIdentidaddeconjunto or the journal), and
  // whether that call was a read; what the user is told.
  std::string archivo;
  bool lectura = false;
  // ...unless the undoing failed too: the change then stopped part-way, its
  // uncommitted journal stays in the folder, and the next start undoes it
  // (nothing else may change the files before then).
  bool amedias = false;
  int errorborrado = 0;         // a voided file could not be deleted (es::kNoregular: it is no file of ours)...
  std::string borradofallido;   // ...that one's name
  int errorreemplazo = 0;       // the file written whole at the end could not be written
  // The journal of a change that ended (whole, or undone whole) could not be
  // removed, or the folder not synced: the files are right, and the journal
  // left is one a start ends again harmlessly (a commit redone, or a change
  // that never committed undone over bytes already the same).
  int errordiario = 0;
  // With errordiario: the journal was removed, only the folder's sync
  // failed (a power cut may still bring it back); without, it is there.
  bool diarioquitado = false;
};

// What the changes a caller makes can come to at most, part by part: the
// journal knows only what it writes for each part, the caller what its
// files can be.
struct Cotadecambio {
  std::uint64_t escrituras = 0;  // writes in one change
  std::uint64_t bytes = 0;       // bytes before and after of all of them together
  std::uint64_t nombre = 0;      // the longest name of a file it writes, voids or replaces
  std::uint64_t borrados = 0;    // files it voids
  std::uint64_t reemplazo = 0;   // bytes of the file it writes whole at its end
};
// The most bytes the journal of such a change takes, commit record included.
std::uint64_t Largomaximodediario(const Cotadecambio& cota);
// No bound but the journal format's own.
inline constexpr std::uint64_t kSincota = ~std::uint64_t(0);

// Makes the change through the files held open, in the folder `carpeta`
// (ending in "/"). The change must fit the files as they are (each write's
// bytes before are the file's), else EINVAL before anything. Writes that
// change nothing are left out. A change whose journal would take more than
// `largomaximo` bytes (Largomaximodediario of what the caller's changes can
// be) is refused with EFBIG before its journal is written: a start sets
// such a journal aside unread, so none may ever be made.
Resultadodetransaccion Hacertransaccion(const std::string& carpeta, Transaccion transaccion,
                                        const std::vector<Archivoabierto>& abiertos,
                                        std::uint64_t largomaximo = kSincota);

enum class Pendiente {
  ninguno,    // no journal
  terminado,  // committed: redone and completed
  sinhacer,   // not committed: undone, the files as before the change
  danado,     // damaged, not ours, or fitting the files in no way: set aside (`apartado`), `derivados` voided
  otroconjunto,  // of another working set (durable/identidad.h): set aside (`apartado`), nothing else touched
  fallido,    // it could not be read, or neither redone nor undone: it stays for the next start
};
struct Resultadodependiente {
  Pendiente estado = Pendiente::ninguno;
  int error = 0;                // fallido: the errno that stopped it...
  std::string archivo;          // ...and the file or folder whose call failed
  int errorborrado = 0;         // terminado, danado: a file could not be deleted (es::kNoregular: no file of ours)...
  std::string borradofallido;   // ...that one's name
  int errorreemplazo = 0;       // terminado: the file written at the end could not be
  int errordiario = 0;          // the journal could not be removed (terminado, sinhacer)
  bool diarioquitado = false;   // with errordiario: removed, only the folder's sync failed
  std::string apartado;         // danado, otroconjunto: where the journal is now
  bool ajeno = false;           // danado: it read whole, but names files it does not fit
  std::uint64_t tamano = 0;     // danado: larger than any journal of ours, and so not read: its size
  bool sinleer = false;         // fallido: the journal, or a file it names, could not be read
};

// Ends the change whose journal a killed run, or a change that stopped
// part-way, left in the folder, before anything reads the files. Its
// commit record decides: redone and completed, or undone. A journal that
// does not read (a failing disk) stays, and so does one that can be neither
// redone nor undone, or one whose set's identity cannot be read: the start
// must stop. A damaged one (an older format, without the identity of its
// set, among them), one that is not a regular file, or one whose files are
// missing or of sizes no state of the change has, is set aside, and the
// files `derivados` (made from the files it changes) are deleted: the
// change may be in the files in part. One written for another working set
// than the folder's (durable/identidad.h) is set aside and nothing else is
// touched: it never changed these files. One larger than `largomaximo`
// bytes (Largomaximodediario of what the caller's changes can be) is none
// of ours: it is set aside as a damaged one, without a byte of it read.
Resultadodependiente Terminartransaccionpendiente(const std::string& carpeta,
                                                  const std::vector<std::string>& derivados,
                                                  std::uint64_t largomaximo = kSincota);

}  // namespace tarvelo
