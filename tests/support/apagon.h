#pragma once
// What a power cut may leave on the disk. A kill (tests/support/cortes.h)
// keeps the kernel's cache: every call made before it is in the files. A
// power cut keeps only what was made durable, and of the rest any part. The
// model here is stricter than ext4's:
//   - bytes written to a file (write, pwrite) and not yet followed by an
//     fdatasync or fsync of that same file (the same node, whatever its name)
//     may be torn. A disk writes sectors of 512 bytes, each whole or not at
//     all and in any order, so a write is one fragment for each sector it
//     touches (sector k holds the file's bytes [512k, 512k + 512), counted
//     from the file's start, not the write's), and each fragment is kept or lost
//     apart from the others (a page of 4 KiB is eight of them). A lost fragment
//     leaves the bytes the file had there before the write: its old bytes,
//     zeros past its old end;
//   - a write past the file's end makes the file only as long as its kept
//     fragments reach: the old size, or the end of its last kept fragment past it.
//     Neither ext4 (data=ordered: the data of new blocks reaches the disk
//     before the journal commit that holds the new size) nor xfs (the size
//     is set once the data's write has completed) puts on the disk a size
//     that covers data not yet written, but both may put one that covers
//     part of a write (its first pages written back before the rest), and a
//     fragment kept beyond the size is as if lost. So the size never runs past
//     every kept fragment (a tail of zeros: only data=writeback would leave
//     that, and Debian mounts ext4 data=ordered). The model is stricter
//     than both where they are finer: they move the size a page (4 KiB) or
//     a whole write at a time, never to a sector inside a page, and a page
//     whose write-back set the size is whole on the disk, while here the
//     size may stop at any kept fragment and fragments below it may be lost;
//   - two writes that touch one sector are fragments apart: the later may be
//     kept with the earlier lost, which a disk that writes back the page as
//     it stands would not do. Stricter, never less;
//   - a cut (ftruncate, an open that cuts) not yet followed by such a sync is
//     one unit, kept or lost whole;
//   - a create (open, mkostemp, mkdtemp, mkdir), rename, link, unlink or
//     rmdir not yet followed by an fsync of its folder may be undone; a move
//     between two folders needs both synced, and is kept or undone whole;
//   - a file made without a name (open with O_TMPFILE) is there from its
//     open: nothing a cut may lose, since no name reaches it; the name a
//     linkat gives it later is a create as above, pending until the folder
//     of that name is synced;
//   - any combination of those may be lost; the rest is applied in the
//     program's order, and an operation that no longer applies is skipped:
//     a source name that is not there, a name to create that is, a folder to
//     remove that is not empty.
// An fsync of a file does not make its name durable here, as it does on
// ext4. Modes cannot be lost: a file has the mode the run gave it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace prueba::apagon {

// A file or folder, known by a number of its own as the disk knows an inode.
struct Nodo {
  bool carpeta = false;
  unsigned modo = 0600;
  std::vector<unsigned char> bytes;
  std::map<std::string, int> entradas;  // a folder's names
};

// The folders and files under one root (node 0), named by paths relative to
// it ("datos/a.dat"; "" is the root).
struct Arbol {
  std::map<int, Nodo> nodos{{0, Nodo{true, 0700, {}, {}}}};

  int Buscar(const std::string& ruta) const;  // -1 when nothing has that name
  std::string Rutade(int nodo) const;         // a name the node has, "" when none
  // Every entry reachable from the root, one line each, in name order: a
  // folder by its path and mode, a file by its path, mode, size and a hash
  // of its bytes. Two trees hold the same exactly when their texts are equal.
  std::string Texto() const;
  // The same, with the bytes of the files `sinleer` names (paths relative to
  // the root) left out: files whose bytes make no state differ.
  std::string Texto(const std::function<bool(const std::string& ruta)>& sinleer) const;
  // Replaces the root's entries named `carpetas` under the folder `raiz` with
  // this tree's (a node with two names becomes one file with two links).
  void Escribiren(const std::string& raiz, const std::vector<std::string>& carpetas) const;
};

enum class Tipo {
  nada,  // a call that changed nothing the model holds (one that failed)
  crear,
  crearcarpeta,
  crearsinnombre,  // a file no name reaches yet (O_TMPFILE): never lost
  enlazarnodo,     // a name given to that node (linkat): `destino`
  renombrar,
  renombrarsinreemplazar,
  enlazar,
  borrar,
  borrarcarpeta,
  escribir,
  truncar,
  modo,
  sincronizardatos,
  sincronizarcarpeta,
};

struct Operacion {
  Tipo tipo = Tipo::nada;
  std::string ruta, destino;        // the name (crear... borrarcarpeta); the new one of a move or link
                                    // (enlazarnodo: the name given to `nodo`)
  int nodo = -1;                    // the node made (crear, crearcarpeta, crearsinnombre), named
                                    // (enlazarnodo), written, synced or given a mode
  std::int64_t posicion = 0;        // escribir: where; truncar: the size
  std::vector<unsigned char> bytes; // escribir
  unsigned modo = 0600;             // crear, crearcarpeta, modo
  std::string llamada;              // the call it came from, for a report
};

// A disk's sector: what it writes whole or not at all.
inline constexpr std::int64_t kSector = 512;

// The bytes [desde, hasta) of the file that one fragment of a write covers.
struct Fragmento {
  std::int64_t desde = 0, hasta = 0;
  bool operator==(const Fragmento&) const = default;
};
// A write's fragments, one for each sector it touches, in the file's order
// (none for a write of no bytes); any other operation is one fragment whole,
// {0, 0}.
std::vector<Fragmento> Fragmentos(const Operacion& operacion);

// What a power cut may lose on its own: fragment `fragmento` of operation
// `operacion` (0 for an operation that is one fragment).
struct Unidad {
  std::size_t operacion = 0;
  std::size_t fragmento = 0;
  auto operator<=>(const Unidad&) const = default;
};

// Applies one operation whole: false when it no longer applies, and nothing
// changed.
bool Aplicar(Arbol& arbol, const Operacion& operacion);
// Applies a write but for its fragments `perdidas` (indices into Fragmentos), which
// leave the file's bytes there as they were; the file grows only as far as
// the fragments kept reach.
bool Aplicar(Arbol& arbol, const Operacion& operacion, const std::vector<std::size_t>& perdidas);

// For each operation, the units of the operations up to it that a power cut
// right after it may lose, in the program's order.
std::vector<std::vector<Unidad>> Pendientes(const Arbol& inicial, const std::vector<Operacion>& operaciones);

// The tree a power cut right after operation `corte` leaves, having lost
// the pending units `perdidas`.
Arbol Estadotras(const Arbol& inicial, const std::vector<Operacion>& operaciones, std::size_t corte,
                 const std::vector<Unidad>& perdidas);

// A unit as a report names it, the calls numbered from 1: "7" for a whole
// operation, "7[8192,8480)" for a fragment of a write of more than one.
std::string Textodeunidad(const std::vector<Operacion>& operaciones, const Unidad& unidad);

struct Apagon {
  std::size_t corte = 0;                // after this operation
  std::vector<Unidad> perdidas;         // the pending units it lost
  std::string texto;                    // Arbol::Texto of the state it leaves
  // A cut after the last operation leaves it too: the run had ended, and
  // what it told its user was done may be lost.
  bool final = false;
};
struct Apagones {
  std::vector<Apagon> distintos;        // each state once, with the first cut that leaves it
  std::size_t probados = 0;             // states built, the same ones counted again
  std::vector<std::size_t> muestreados; // cuts whose units were sampled
  std::vector<std::size_t> operacionesmuestreadas;  // ...and whose operations too
};
// How many states Enumerar tries at each cut.
struct Limites {
  std::size_t unidades = 8;     // every combination of up to this many pending units
  std::size_t operaciones = 12; // ...or of up to this many pending operations, each kept or lost whole
  std::size_t alazar = 16;      // random combinations beyond
  unsigned semilla = 1;         // of the random ones: the same for the same seed
  // Files the start only ever deletes, never reading a byte of them (a
  // replace's new file never renamed into place, a work copy): states that
  // differ only in their bytes are one state. None when empty.
  std::function<bool(const std::string& ruta)> sinleer;
};
// Every state a power cut after any operation may leave. At a cut with up to
// `unidades` pending units every combination of them is lost in turn, and
// so at one with up to `operaciones` pending operations none of which is
// torn in fragments. Beyond that the cut is sampled: every combination of its
// operations kept or lost whole (each write untorn) while there are up to
// `operaciones` of them, else all kept, all lost, each lost alone, each kept
// alone and `alazar` random combinations of them; and, over the units, all
// kept, all lost, each lost alone, each kept alone and `alazar` random
// combinations.
Apagones Enumerar(const Arbol& inicial, const std::vector<Operacion>& operaciones, const Limites& limites = {});

}  // namespace prueba::apagon
