#pragma once
// What a power cut may leave on the disk. A kill (tests/support/cortes.h)
// keeps the kernel's cache: every call made before it is in the files. A
// power cut keeps only what was made durable, and of the rest any part. The
// model here is stricter than ext4's:
//   - bytes written to a file (write, pwrite, ftruncate, an open that cuts
//     it) and not yet followed by an fdatasync or fsync of that same file
//     (the same node, whatever its name) may be lost;
//   - a create (open, mkostemp, mkdtemp, mkdir), rename, link, unlink or
//     rmdir not yet followed by an fsync of its folder may be undone; a move
//     between two folders needs both synced, and is kept or undone whole;
//   - any combination of those may be lost; the rest is applied in the
//     program's order, and an operation that no longer applies is skipped:
//     a source name that is not there, a name to create that is, a folder to
//     remove that is not empty.
// An fsync of a file does not make its name durable here, as it does on
// ext4. Modes cannot be lost: a file has the mode the run gave it.
#include <cstddef>
#include <cstdint>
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
  // Replaces the root's entries named `carpetas` under the folder `raiz` with
  // this tree's (a node with two names becomes one file with two links).
  void Escribiren(const std::string& raiz, const std::vector<std::string>& carpetas) const;
};

enum class Tipo {
  nada,  // a call that changed nothing the model holds (one that failed)
  crear,
  crearcarpeta,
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
  int nodo = -1;                    // the node made (crear, crearcarpeta), written, synced or given a mode
  std::int64_t posicion = 0;        // escribir: where; truncar: the size
  std::vector<unsigned char> bytes; // escribir
  unsigned modo = 0600;             // crear, crearcarpeta, modo
  std::string llamada;              // the call it came from, for a report
};

// Applies one operation: false when it no longer applies, and nothing changed.
bool Aplicar(Arbol& arbol, const Operacion& operacion);

// For each operation, the operations up to it (indices) that a power cut
// right after it may lose.
std::vector<std::vector<std::size_t>> Pendientes(const Arbol& inicial, const std::vector<Operacion>& operaciones);

// The tree a power cut right after operation `corte` leaves, having lost
// the pending operations `perdidas`.
Arbol Estadotras(const Arbol& inicial, const std::vector<Operacion>& operaciones, std::size_t corte,
                 const std::vector<std::size_t>& perdidas);

struct Apagon {
  std::size_t corte = 0;                // after this operation
  std::vector<std::size_t> perdidas;    // the pending operations it lost
  std::string texto;                    // Arbol::Texto of the state it leaves
  // A cut after the last operation leaves it too: the run had ended, and
  // what it told its user was done may be lost.
  bool final = false;
};
struct Apagones {
  std::vector<Apagon> distintos;        // each state once, with the first cut that leaves it
  std::size_t probados = 0;             // states built, the same ones counted again
  std::vector<std::size_t> muestreados; // cuts with more than `maximo` pending: sampled
};
// Every state a power cut after any operation may leave. At a cut with up to
// `maximo` pending operations every combination of them is lost in turn;
// with more, all kept, all lost, each one lost alone, each one kept alone
// and `alazar` random combinations (the same for the same `semilla`).
Apagones Enumerar(const Arbol& inicial, const std::vector<Operacion>& operaciones, std::size_t maximo = 12,
                  std::size_t alazar = 256, unsigned semilla = 1);

}  // namespace prueba::apagon
