#pragma once
// Test helpers: fresh HOME / XDG folders per test and byte-level file access.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace prueba {

// Points HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and XDG_CONFIG_HOME at new folders under a fresh
// temporary folder for the life of the object, and removes it afterwards.
class Entornotemporal {
 public:
  Entornotemporal();
  ~Entornotemporal();
  const std::string& Raiz() const { return raiz; }
  // XDG_DATA_HOME + "/Quindeval/Tarvelo/", whether or not it exists yet.
  std::string Datos() const { return raiz + "/datos/Quindeval/Tarvelo/"; }

 private:
  std::string raiz;
  std::vector<std::pair<std::string, std::string>> anteriores;
};

// A test fixture with an Entornotemporal.
class ConEntorno : public ::testing::Test {
 protected:
  Entornotemporal entorno;
};

// Whether the path names an entry (links followed), as the test sees it,
// past the program's seam; a look that fails otherwise than for a name that
// is not there fails the test.
bool Existe(const std::string& ruta);
std::vector<unsigned char> Leerbytes(const std::string& ruta);
void Escribirbytes(const std::string& ruta, const std::vector<unsigned char>& bytes);
void Escribirtexto(const std::string& ruta, const std::string& bytes);
// "EF BB BF 31" style text to bytes (blanks ignored).
std::vector<unsigned char> Hex(const std::string& texto);
// A Unix socket bound at the path (its listener closed again): an entry that
// is neither a file nor a folder.
void Crearsocket(const std::string& ruta);
// Octal permission bits of a path (lstat).
unsigned Permisos(const std::string& ruta);
// Whose a path is (lstat): "owner:group" as numbers; "" when it cannot be looked at.
std::string Dueno(const std::string& ruta);
// A file's user extended attributes (user.*), each name with its value
// (links followed); a file that cannot be read so fails the test.
std::map<std::string, std::string> Atributosdeusuario(const std::string& ruta);
// Gives a file an extended attribute; a refusal fails the test (the
// folder's file system must keep user attributes: ext4, tmpfs, XFS, Btrfs do).
void Poneratributo(const std::string& ruta, const std::string& nombre, const std::string& valor);
// The process's umask set for the life of the object, the old one put back
// after it.
class Conmascara {
 public:
  explicit Conmascara(unsigned mascara);
  ~Conmascara();
  Conmascara(const Conmascara&) = delete;
  Conmascara& operator=(const Conmascara&) = delete;

 private:
  unsigned anterior;
};
// This machine's physical memory in bytes: a file larger than this never
// fits in memory (tarvelo::Cabeenmemoria), and may be made sparse by truncate.
std::uint64_t Memoriafisica();

// A hash of the bytes (FNV-1a, 64 bits) as 16 hex digits: two files alike
// in size and hash hold the same bytes, for a test's purposes.
std::string Huella(const std::vector<unsigned char>& bytes);

// Names of a folder's entries, sorted.
std::vector<std::string> Archivosde(const std::string& carpeta);
// Every entry of a folder: files by name with their bytes, folders as name + "/".
// The working set's identity (durable/identidad.h) is left out: it is random,
// made by a set's first change, and the tests of its own judge it.
std::map<std::string, std::vector<unsigned char>> Instantanea(const std::string& carpeta);
// Every entry of a folder as it is, nothing followed and nothing but a
// regular file opened (a named pipe would hold the reader): each name with
// a text saying what it is, with its permission bits, and a regular file's
// bytes or a link's target.
std::map<std::string, std::string> Instantaneasinseguir(const std::string& carpeta);

}  // namespace prueba
