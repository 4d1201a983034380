#pragma once
// The classes an object file defines, read from its DWARF debugging
// information (.debug_info, with the file names of .debug_line): every class,
// struct, union and enumeration defined with a name that other objects may
// share, that is outside any anonymous namespace, unnamed class or function.
// Reads ELF64 little-endian objects and executables as GCC and clang write
// them (DWARF 2 to 5, relocations of x86-64 applied), nothing else.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace clases {

struct Definicion {
  std::string nombre;   // qualified: "tarvelo::Archivoabierto", "tarvelo::Tabla<int>"
  std::string archivo;  // the file it is written in, as the compiler named it
  std::uint64_t linea = 0;
};

// A file that is not such an object, or whose debugging information does not
// read, or has none.
struct Errordelectura : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Every definition of the object at ruta, once per compilation unit it is in.
// compilacion, when not empty, is the folder the object was compiled in, in
// place of the one its units name: ccache (CCACHE_BASEDIR, CCACHE_NOHASHDIR)
// hands one checkout an object compiled in another from the same relative
// paths, and that object names the other checkout's folder.
std::vector<Definicion> Leerdefiniciones(const std::string& ruta, const std::string& compilacion = {});

}  // namespace clases
