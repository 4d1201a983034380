#pragma once
// Which working set the data folder holds: a random identity in a small
// hidden file beside the set's files, never packed into a set file. A
// change's journal (durable/diario.h) carries the identity of the set it was
// written for, and a start ends a journal only over the set of that identity:
// one found beside another set's files (the identities differ, or the folder
// has none) is another set's, and is set aside, never redone or undone
// there. A swap of the working set (durable/intercambio.h) moves the file
// with the set's files, its note and its journal: the old set's goes aside
// with them, and a set that comes in has none until its first change gives
// it one.
#include <string>

namespace tarvelo {

inline constexpr char kIdentidaddeconjunto[] = ".tarvelo-identidad";

struct Identidad {
  enum class Estado {
    hay,      // `valor` holds it
    ninguna,  // no file of that name, or one that is not ours (a folder, a link, other bytes)
    fallida,  // it could not be read: `error`; nothing is known of it
  };
  Estado estado = Estado::ninguna;
  std::string valor;  // 32 hexadecimal digits
  int error = 0;
  bool Hay() const { return estado == Estado::hay; }
  bool Fallida() const { return estado == Estado::fallida; }
};

// The identity of the working set in the data folder (ending in "/").
Identidad Leeridentidad(const std::string& carpeta);

// The file's bytes for an identity.
std::string Textodeidentidad(const std::string& valor);

// The data folder's identity, given one first when it has none (or one not
// ours): a new random identity is written whole as a new owner-only file,
// its bytes and its name on the disk before this returns, so that no
// journal that names it can outlast it. 0 with `valor` set, or the errno of
// the call that failed (the folder's identity is then as it was), with
// `lectura` set when that call was the read of the identity in place.
int Asegurarididentidad(const std::string& carpeta, std::string& valor, bool* lectura = nullptr);

}  // namespace tarvelo
