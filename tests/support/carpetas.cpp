/*
 * Gives a test its own home and data folders by pointing the process's environment at them, and
 * lets it write, read and compare what is on the disk. The environment is shared by the whole
 * process: the constructor saves the old values before it sets new ones, and the destructor puts
 * them back before it removes the folders. The snapshot functions build on the byte reader and
 * return sorted maps, so two looks at a folder can be compared with a plain equality.
 */
#include "tests/support/carpetas.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <boost/filesystem.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "durable/identidad.h"

namespace prueba {

void Crearsocket(const std::string& ruta) {
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  // Strictly less keeps one byte for the closing zero, which the zeroed struct already holds, as
  // the copy below adds none.
  ASSERT_LT(ruta.size(), sizeof direccion.sun_path);
  ruta.copy(direccion.sun_path, ruta.size());
  const int r = bind(s, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion);
  // Closing the descriptor leaves the bound name in the folder. It comes before the check so that
  // a failed bind leaks no descriptor.
  close(s);
  ASSERT_EQ(r, 0) << ruta;
}

namespace {

// Names the folder of the Entornotemporal alive in this process, for the
// processes it starts.
constexpr char kRaizdelpadre[] = "TARVELO_PRUEBA_RAIZ";

// Removes each entry of the folder whose name starts with the prefix.
void Borrarconprefijo(const boost::filesystem::path& carpeta, const std::string& prefijo) {
  namespace fs = boost::filesystem;
  boost::system::error_code e;
  // An error ends the walk without a throw, since this runs inside a destructor.
  for (fs::directory_iterator it(carpeta, e); !e && it != fs::directory_iterator(); it.increment(e)) {
    if (it->path().filename().string().rfind(prefijo, 0) != 0) continue;
    boost::system::error_code ignorado;
    fs::remove_all(it->path(), ignorado);
  }
}

}  // namespace

Entornotemporal::Entornotemporal() {
  namespace fs = boost::filesystem;
  // A death test's child of the "threadsafe" style runs the test again from
  // its start, fixture and all, and ends without running a destructor: its
  // folders are named after its parent's, beside them, and the parent
  // removes them with its own. The name is only five characters longer, so
  // that a socket's path in it still fits its 108 bytes.
  const char* padre = std::getenv(kRaizdelpadre);
  fs::path p = padre && *padre ? fs::path(std::string(padre) + fs::unique_path("-%%%%").string())
                               : fs::temp_directory_path() / fs::unique_path("tarvelo-prueba-%%%%-%%%%-%%%%");
  fs::create_directories(p / "home");
  fs::create_directories(p / "runtime");
  fs::permissions(p / "runtime", fs::owner_all);
  raiz = p.string();
  // The old values are read before any setenv below, or the destructor would restore the test's
  // own. A variable that was not set is kept as "", which the destructor turns into unsetenv.
  for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", kRaizdelpadre}) {
    const char* v = std::getenv(var);
    anteriores.emplace_back(var, v ? v : "");
  }
  setenv("HOME", (raiz + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (raiz + "/datos").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (raiz + "/runtime").c_str(), 1);
  // The desktop's settings, its folder names among them, are the test's own.
  setenv("XDG_CONFIG_HOME", (raiz + "/home/.config").c_str(), 1);
  setenv(kRaizdelpadre, raiz.c_str(), 1);
}

Entornotemporal::~Entornotemporal() {
  for (auto& [var, valor] : anteriores) {
    if (valor.empty()) unsetenv(var.c_str());
    else setenv(var.c_str(), valor.c_str(), 1);
  }
  boost::system::error_code ec;
  boost::filesystem::remove_all(raiz, ec);
  // What the test's death-test children made.
  const boost::filesystem::path p(raiz);
  // The dash ends the parent's full name, so a folder "x-1a2b" made by a child of "x" goes and one
  // named "xy" stays. A child's own child is named "x-1a2b-3c4d" and goes too.
  Borrarconprefijo(p.parent_path(), p.filename().string() + "-");
}

bool Existe(const std::string& ruta) {
  struct stat st;
  if (::stat(ruta.c_str(), &st) == 0) return true;
  // These two errors mean that no such name is there, and a link whose target is missing gives
  // ENOENT as well.
  if (errno != ENOENT && errno != ENOTDIR) ADD_FAILURE() << "no se pudo mirar " << ruta << ": " << std::strerror(errno);
  return false;
}

std::vector<unsigned char> Leerbytes(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  // A file that cannot be opened gives no bytes, the same as an empty one.
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Escribirbytes(const std::string& ruta, const std::vector<unsigned char>& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Escribirtexto(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::vector<unsigned char> Hex(const std::string& texto) {
  std::vector<unsigned char> r;
  std::string digitos;
  for (char c : texto)
    if (!std::isspace(static_cast<unsigned char>(c))) digitos += c;
  // Blanks are gone by now, so "EF B B" is read as "EFBB" and gives 0xEF, 0xBB. A last digit
  // without a pair is dropped.
  for (size_t i = 0; i + 1 < digitos.size(); i += 2)
    r.push_back(static_cast<unsigned char>(std::stoi(digitos.substr(i, 2), nullptr, 16)));
  return r;
}

std::uint64_t Memoriafisica() {
  return std::uint64_t(sysconf(_SC_PHYS_PAGES)) * std::uint64_t(sysconf(_SC_PAGE_SIZE));
}

std::string Huella(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // The xor comes before the multiplication, which is what makes it FNV-1a, and the product wraps
  // modulo 2^64. No bytes at all give the starting value, cbf29ce484222325.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char texto[32];
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
  return texto;
}

unsigned Permisos(const std::string& ruta) {
  struct stat st;
  // A value above 07777, so a failed look never equals a real mode.
  if (lstat(ruta.c_str(), &st) != 0) return 0xFFFF;
  return st.st_mode & 07777;
}

std::string Dueno(const std::string& ruta) {
  struct stat st;
  if (lstat(ruta.c_str(), &st) != 0) return "";
  return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid);
}

std::map<std::string, std::string> Atributosdeusuario(const std::string& ruta) {
  std::map<std::string, std::string> r;
  // Linux limits both the list of names and one value to 64 KiB, so a single call with this buffer
  // is enough.
  std::string nombres(65536, '\0');
  const ssize_t n = listxattr(ruta.c_str(), nombres.data(), nombres.size());
  EXPECT_GE(n, 0) << ruta << ": " << std::strerror(errno);
  if (n < 0) return r;
  nombres.resize(std::size_t(n));
  // Each name ends in a zero byte: for "user.a" and "user.b" the list has 14 bytes and i goes 0,
  // 7, 14, where it stops.
  for (std::size_t i = 0; i < nombres.size(); i = nombres.find('\0', i) + 1) {
    const std::string nombre = nombres.c_str() + i;
    if (nombre.rfind("user.", 0) != 0) continue;
    std::string valor(65536, '\0');
    const ssize_t v = getxattr(ruta.c_str(), nombre.c_str(), valor.data(), valor.size());
    EXPECT_GE(v, 0) << ruta << " " << nombre << ": " << std::strerror(errno);
    r[nombre] = v < 0 ? "" : valor.substr(0, std::size_t(v));
  }
  return r;
}

void Poneratributo(const std::string& ruta, const std::string& nombre, const std::string& valor) {
  ASSERT_EQ(setxattr(ruta.c_str(), nombre.c_str(), valor.data(), valor.size(), 0), 0)
      << ruta << " " << nombre << ": " << std::strerror(errno);
}

// umask returns the mask it replaces, so one call both sets the new one and saves the old. Nested
// objects unwind in reverse order.
Conmascara::Conmascara(unsigned mascara) : anterior(umask(mode_t(mascara))) {}

Conmascara::~Conmascara() { umask(mode_t(anterior)); }

std::vector<std::string> Archivosde(const std::string& carpeta) {
  std::vector<std::string> r;
  for (auto it = boost::filesystem::directory_iterator(carpeta);
       it != boost::filesystem::directory_iterator(); ++it)
    r.push_back(it->path().filename().string());
  // A directory is listed in no particular order.
  std::sort(r.begin(), r.end());
  return r;
}

std::map<std::string, std::vector<unsigned char>> Instantanea(const std::string& carpeta) {
  std::map<std::string, std::vector<unsigned char>> r;
  boost::system::error_code error;
  // A folder that cannot be opened gives an empty map. The path must end in "/", as names are
  // appended to it directly.
  for (auto it = boost::filesystem::directory_iterator(carpeta, error);
       !error && it != boost::filesystem::directory_iterator(); it.increment(error)) {
    std::string n = it->path().filename().string();
    if (n == tarvelo::kIdentidaddeconjunto) continue;
    // The entry's own type is asked, so a link to a folder is listed without the "/".
    if (boost::filesystem::is_directory(it->symlink_status()))
      r[n + "/"] = {};
    else
      r[n] = Leerbytes(carpeta + n);
  }
  return r;
}

std::map<std::string, std::string> Instantaneasinseguir(const std::string& carpeta) {
  std::map<std::string, std::string> r;
  for (const std::string& n : Archivosde(carpeta)) {
    const std::string ruta = carpeta + n;
    struct stat st;
    // The entry may go between the listing and this look.
    if (lstat(ruta.c_str(), &st) != 0) {
      r[n] = "desaparecido";
      continue;
    }
    char modo[8];
    std::snprintf(modo, sizeof modo, "%04o ", unsigned(st.st_mode & 07777));
    std::string& e = r[n];
    if (S_ISREG(st.st_mode)) {
      const std::vector<unsigned char> b = Leerbytes(ruta);
      e = std::string("archivo ") + modo + std::string(b.begin(), b.end());
    } else if (S_ISLNK(st.st_mode)) {
      std::string destino(4096, '\0');
      const ssize_t largo = readlink(ruta.c_str(), destino.data(), destino.size());
      // readlink adds no closing zero, so its result sets the length; a failed read leaves the
      // target empty.
      destino.resize(largo < 0 ? 0 : std::size_t(largo));
      e = "enlace a " + destino;
    } else if (S_ISDIR(st.st_mode)) {
      e = std::string("carpeta ") + modo;
    } else if (S_ISFIFO(st.st_mode)) {
      e = std::string("tuberia ") + modo;
    } else if (S_ISSOCK(st.st_mode)) {
      e = std::string("socket ") + modo;
    } else {
      e = std::string("otro ") + modo;
    }
  }
  return r;
}

}  // namespace prueba
