/*
 * Feeds the fuzz targets typed values cut from raw bytes, gives them a disposable folder and
 * environment, and turns folder contents into maps that can be compared. A Carpetatemporal enters
 * its path in the list behind Vivas and takes it out when it ends; Fallar walks that same list
 * before aborting. An Entornodedatos points into such a folder, so it is created after the folder
 * and ends before it. Whether Fallar throws or aborts depends on one process-wide flag, set
 * through Lanzarfallos.
 */
#include "tests/fuzz/comun.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz {

std::uint8_t Entrada::Byte() {
  if (datos.empty()) return 0;
  std::uint8_t b = static_cast<std::uint8_t>(datos.front());
  datos.remove_prefix(1);
  return b;
}

std::uint16_t Entrada::Doble() {
  // The low byte is read in its own statement because operands of | have no fixed evaluation
  // order. Bytes 34 12 (hex) give 0x1234.
  std::uint16_t bajo = Byte();
  return std::uint16_t(bajo | std::uint16_t(Byte()) << 8);
}

std::int32_t Entrada::Entero32() {
  std::uint32_t bajo = Doble();
  return std::int32_t(bajo | std::uint32_t(Doble()) << 16);
}

std::string Entrada::Bytes(std::size_t n) {
  // Clamping first keeps remove_prefix within the view, where a larger count would be undefined.
  n = std::min(n, datos.size());
  std::string r(datos.substr(0, n));
  datos.remove_prefix(n);
  return r;
}

std::string Entrada::Trozo(std::size_t maximo) {
  // The length prefix is consumed even when maximo is 0. The remainder keeps any prefix in range:
  // with maximo 64, a prefix of 70 asks for 70 % 65 = 5 bytes, and Bytes shortens that if fewer
  // remain.
  std::size_t n = maximo < 256 ? Byte() : Doble();
  return Bytes(maximo == 0 ? 0 : n % (maximo + 1));
}

std::string Entrada::Resto() { return Bytes(datos.size()); }

namespace {

std::string Base() {
  struct stat st;
  if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  const char* t = std::getenv("TMPDIR");
  // A relative TMPDIR is ignored, so the folder's path stays absolute.
  return t && t[0] == '/' ? t : "/tmp";
}

// Removes a folder and everything under it; links are removed, never followed.
void Borrar(const std::string& ruta) {
  struct stat st;
  if (lstat(ruta.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    chmod(ruta.c_str(), 0700);  // a folder a target made unreadable still goes
    if (DIR* d = opendir(ruta.c_str())) {
      // Names are gathered and the handle closed before anything is deleted, so the listing isn't
      // altered while being read and recursion holds no open descriptors.
      std::vector<std::string> nombres;
      while (dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
          nombres.emplace_back(e->d_name);
      closedir(d);
      for (const std::string& n : nombres) Borrar(ruta + "/" + n);
    }
    rmdir(ruta.c_str());
  } else {
    unlink(ruta.c_str());
  }
}

void Recorrer(const std::string& raiz, const std::string& relativa,
              std::map<std::string, std::string>& r) {
  DIR* d = opendir((raiz + relativa).c_str());
  // A folder that cannot be opened adds no entries of its own, though its parent has already
  // recorded its mode.
  if (!d) return;
  std::vector<std::string> nombres;
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      nombres.emplace_back(e->d_name);
  closedir(d);
  for (const std::string& n : nombres) {
    const std::string rel = relativa + n;
    const std::string ruta = raiz + rel;
    struct stat st;
    if (lstat(ruta.c_str(), &st) != 0) continue;
    char modo[24];
    // Targets build this exact text for their expected maps: mode 0600 gives " modo 600: ".
    std::snprintf(modo, sizeof modo, " modo %o: ", unsigned(st.st_mode & 07777));
    if (S_ISDIR(st.st_mode)) {
      r[rel + "/"] = modo;
      Recorrer(raiz, rel + "/", r);
    } else if (S_ISREG(st.st_mode)) {
      r[rel] = modo + Leerarchivo(ruta);
    } else if (S_ISLNK(st.st_mode)) {
      std::vector<char> destino(4096);
      const ssize_t largo = readlink(ruta.c_str(), destino.data(), destino.size());
      // readlink adds no terminating zero, so the returned length bounds the text.
      r[rel] = "-> " + std::string(destino.data(), largo > 0 ? std::size_t(largo) : 0);
    } else {
      r[rel] = std::string("otro tipo") + modo;
    }
  }
}

bool lanzar = false;

// The temporary folders alive now: an abort removes them first, since no
// destructor runs then.
std::vector<std::string>& Vivas() {
  static std::vector<std::string> vivas;
  return vivas;
}

}  // namespace

Carpetatemporal::Carpetatemporal() {
  std::string plantilla = Base() + "/tarvelo-fuzz-XXXXXX";
  if (!mkdtemp(plantilla.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  // mkdtemp has replaced the X's in place by now. The list keeps the path without the final slash,
  // which the destructor strips again to find its entry.
  Vivas().push_back(plantilla);
  ruta = plantilla + "/";
}

Carpetatemporal::~Carpetatemporal() {
  const std::string propia = ruta.substr(0, ruta.size() - 1);
  Borrar(propia);
  std::erase(Vivas(), propia);
}

Entornodedatos::Entornodedatos(const std::string& raiz) {
  if (const char* h = std::getenv("HOME")) {
    // The flags tell an unset variable from an empty one, and the values are copied because setenv
    // may invalidate getenv's pointers.
    habiahogar = true;
    hogar = h;
  }
  if (const char* x = std::getenv("XDG_DATA_HOME")) {
    habiadatos = true;
    datos = x;
  }
  mkdir((raiz + "hogar").c_str(), 0700);
  setenv("HOME", (raiz + "hogar").c_str(), 1);
  setenv("XDG_DATA_HOME", (raiz + "datos").c_str(), 1);
}

Entornodedatos::~Entornodedatos() {
  if (habiahogar)
    setenv("HOME", hogar.c_str(), 1);
  else
    unsetenv("HOME");
  if (habiadatos)
    setenv("XDG_DATA_HOME", datos.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

std::map<std::string, std::string> Instantanea(const std::string& carpeta) {
  std::map<std::string, std::string> r;
  Recorrer(carpeta.ends_with("/") ? carpeta : carpeta + "/", "", r);
  return r;
}

std::string Diferencias(const std::map<std::string, std::string>& antes,
                        const std::map<std::string, std::string>& despues) {
  std::string r;
  for (const auto& [nombre, contenido] : antes) {
    auto it = despues.find(nombre);
    if (it == despues.end())
      r += "  falta " + Legible(nombre) + "\n";
    else if (it->second != contenido)
      r += "  cambia " + Legible(nombre) + "\n";
  }
  for (const auto& [nombre, contenido] : despues)
    if (!antes.count(nombre)) r += "  aparece " + Legible(nombre) + "\n";
  return r;
}

bool Escribirarchivo(const std::string& ruta, std::string_view bytes) {
  // O_EXCL makes an existing name, even a dangling link, a failure instead of an overwrite.
  int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::size_t hecho = 0;
  // write may take only part of the bytes, so the loop continues from where it stopped. Empty
  // content skips it and still succeeds.
  while (hecho < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n <= 0) break;
    hecho += std::size_t(n);
  }
  close(fd);
  return hecho == bytes.size();
}

std::string Leerarchivo(const std::string& ruta) {
  std::string r;
  // O_NONBLOCK keeps a named pipe without a writer from hanging the open; a link in the last
  // component is refused and reads as empty.
  int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return r;
  char bufer[65536];
  for (;;) {
    ssize_t n = read(fd, bufer, sizeof bufer);
    if (n <= 0) break;
    r.append(bufer, std::size_t(n));
  }
  close(fd);
  return r;
}

bool Existe(const std::string& ruta) {
  struct stat st;
  return lstat(ruta.c_str(), &st) == 0;
}

void Lanzarfallos(bool l) { lanzar = l; }

void Fallar(const std::string& texto) {
  // Throwing unwinds the stack, so the destructors clean up. Neither path returns to the caller.
  if (lanzar) throw Fallo{texto};
  std::fprintf(stderr, "Invariante roto: %s\n", texto.c_str());
  for (const std::string& carpeta : Vivas()) Borrar(carpeta);
  std::abort();
}

std::string Legible(std::string_view bytes, std::size_t maximo) {
  std::string r;
  for (std::size_t i = 0; i < bytes.size() && i < maximo; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    // Backslash is escaped too, so a literal one can't be mistaken for an escape. The limit counts
    // input bytes, not printed characters: "ñ" in UTF-8 uses two and prints as \xC3\xB1.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      r += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      r += hex;
    }
  }
  if (bytes.size() > maximo) r += "...";
  return r;
}

}  // namespace fuzz
