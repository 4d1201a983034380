/*
 * Records the calls that change files during a run and turns the record into operations for the
 * power-cut model. Empezargrabacion takes a picture of the folders and installs a watcher, which
 * hands each finished call to Anotar; Terminargrabacion removes it and writes everything to a
 * file. Leergrabacion reads that file back in the same field order, and Modelar replays it on a
 * tree, changing device and inode pairs into node numbers. The recording is one set of globals per
 * process, so only one can be under way at a time.
 */
#include "tests/support/grabacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "durable/sistema.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace prueba::apagon {
namespace {

namespace fs = std::filesystem;

// The recording of this process: the generation run writes from a worker thread.
std::mutex cerrojo;
// Relativa reads the root and the folder names without taking the lock, so they are set before the
// watcher is made and must not change while it is installed.
std::string raizgrabada;
std::vector<std::string> carpetasgrabadas;
Grabacion grabada;

// Works on the text alone, so the path need not exist and links are not resolved: "/tmp/x/../d/"
// becomes "/tmp/d".
std::string Normal(const std::string& ruta) {
  std::string r = fs::path(ruta).lexically_normal().string();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

// The path relative to the root, or nothing when it is outside the folders.
std::optional<std::string> Relativa(const std::string& ruta) {
  const std::string r = Normal(ruta);
  // The added slash keeps out neighbours that share the beginning: with the root "/tmp/d",
  // "/tmp/d2/a" is outside.
  if (!r.starts_with(raizgrabada + "/")) return std::nullopt;
  std::string dentro = r.substr(raizgrabada.size() + 1);
  // Only the first part is compared, so the recorded folders have to lie directly under the root.
  // With "datos" recorded, "datos/a.dat" and "datos" itself are inside and "otra/a.dat" is not.
  const std::string primera = dentro.substr(0, dentro.find('/'));
  for (const std::string& c : carpetasgrabadas)
    if (c == primera) return dentro;
  return std::nullopt;
}

void Tomar(const std::string& ruta, const std::string& relativa, Grabacion& g) {
  struct stat e{};
  // lstat does not follow links, so a link is noticed as such and not recorded as the file it
  // points to. A path that does not exist adds nothing.
  if (lstat(ruta.c_str(), &e) != 0) return;
  Entradainicial x{relativa, S_ISDIR(e.st_mode), e.st_dev, e.st_ino, unsigned(e.st_mode & 07777), {}};
  if (S_ISREG(e.st_mode)) {
    x.bytes = Leerbytes(ruta);
  } else if (!S_ISDIR(e.st_mode)) {
    g.avisos.push_back(relativa + " no es un archivo ni una carpeta: queda fuera");
    return;
  }
  // Added before going into the folder, because Modelar looks up the parent of each entry and
  // drops an entry whose parent it has not met.
  g.inicial.push_back(x);
  if (x.carpeta)
    for (const std::string& n : Archivosde(ruta)) Tomar(ruta + "/" + n, relativa + "/" + n, g);
}

void Describir(Llamadagrabada& l, const struct stat& e) {
  l.dispositivo = e.st_dev;
  l.inodo = e.st_ino;
  l.escarpeta = S_ISDIR(e.st_mode);
  l.modo = unsigned(e.st_mode & 07777);
}

void Anotar(const tarvelo::sistema::Llamada& h) {
  // Only what may change the disk: reads, stats and closes are not the model's.
  if (!h.cambia) return;
  // The queries below may change errno, which the code that made the call may still want to read;
  // it is put back at the end.
  const int errnoguardado = errno;
  Llamadagrabada l;
  l.llamada = h.nombre;
  l.resultado = h.resultado;
  l.error = h.error;
  l.banderas = h.banderas;
  l.modo = unsigned(h.modo);
  const std::string ruta = h.ruta ? h.ruta : "";
  // An empty path says nothing about where the call went, so it does not set fuera. A call made
  // through a descriptor is placed by its inode instead.
  const auto relativa = [&](const std::string& de, std::string& a) {
    if (de.empty()) return;
    if (const std::optional<std::string> r = Relativa(de)) a = *r;
    else l.fuera = true;
  };
  relativa(ruta, l.ruta);
  relativa(h.destino ? h.destino : "", l.destino);
  struct stat e{};
  const bool hecha = h.resultado >= 0;
  // For the calls that open a file the descriptor is their result; for the others it is the one
  // they were given.
  const int fd = l.llamada == "open" || l.llamada == "mkostemp" ? int(h.resultado) : h.fd;
  if (hecha && fd >= 0 && fstat(fd, &e) == 0) Describir(l, e);
  // These return no descriptor, so the new folder is looked up by name, right after the call and
  // before anything can rename it in the same thread.
  if (hecha && (l.llamada == "mkdtemp" || l.llamada == "mkdir") && lstat(ruta.c_str(), &e) == 0) Describir(l, e);
  // Describir has put in the mode found on the file; a mode change keeps the one it asked for.
  if (l.llamada == "chmod" || l.llamada == "fchmod") l.modo = unsigned(h.modo);
  if (l.llamada == "pwrite" || l.llamada == "ftruncate") l.posicion = h.posicion;
  if (hecha && (l.llamada == "write" || l.llamada == "pwrite")) {
    const auto* b = static_cast<const unsigned char*>(h.datos);
    // Only the bytes that really went are kept: if 100 were asked for and 60 were written, 60 are
    // recorded.
    l.bytes.assign(b, b + h.resultado);
    // write has no position of its own, so it is worked out from where the descriptor stands
    // afterwards: at 160 after 60 bytes, they began at 100.
    if (l.llamada == "write") l.posicion = lseek(fd, 0, SEEK_CUR) - h.resultado;
  }
  {
    std::lock_guard<std::mutex> g(cerrojo);
    grabada.llamadas.push_back(std::move(l));
  }
  errno = errnoguardado;
}

// The record's bytes: numbers as text, one field a line; strings and bytes
// by their length and then themselves.
struct Escritor {
  std::ofstream& o;
  void N(std::int64_t n) { o << n << '\n'; }
  void S(const std::string& s) {
    // The length in front lets names with line breaks and raw bytes pass unchanged: "abc" is
    // written as 3, a line break and abc, with nothing after it.
    N(std::int64_t(s.size()));
    o.write(s.data(), std::streamsize(s.size()));
  }
  void B(const std::vector<unsigned char>& b) { S(std::string(b.begin(), b.end())); }
};
struct Lector {
  std::ifstream& i;
  std::int64_t N() {
    std::int64_t n = 0;
    i >> n;
    // Takes the line break after the number, which would otherwise be read as the first byte of a
    // string.
    i.get();
    return n;
  }
  std::string S() {
    const std::int64_t n = N();
    // Checked before the string is made, so a damaged length cannot ask for a huge block of
    // memory; the limit is 4 GiB. The failed stream then makes each later read give 0 or an empty
    // string.
    if (!i || n < 0 || n > (std::int64_t(1) << 32)) {
      i.setstate(std::ios::failbit);
      return {};
    }
    std::string s(std::size_t(n), '\0');
    i.read(s.data(), std::streamsize(n));
    return s;
  }
  std::vector<unsigned char> B() {
    const std::string s = S();
    return {s.begin(), s.end()};
  }
};

// The recording's watcher, installed from its start to its end.
std::unique_ptr<Vigilanciacon> vigilante;

}  // namespace

void Empezargrabacion(const std::string& raiz, const std::vector<std::string>& carpetas) {
  std::lock_guard<std::mutex> g(cerrojo);
  // Set before the picture is taken, since Tomar starts from this path and Relativa later compares
  // against it in this same form.
  raizgrabada = Normal(raiz);
  carpetasgrabadas = carpetas;
  grabada = {};
  for (const std::string& c : carpetas) Tomar(raizgrabada + "/" + c, c, grabada);
  // The watcher is made last, so the calls it records come after the picture and none is counted
  // twice.
  vigilante = std::make_unique<Vigilanciacon>(nullptr, Anotar);
}

bool Terminargrabacion(const std::string& archivo) {
  // Removed before the record is written, so that later calls are not added to it.
  vigilante.reset();
  std::lock_guard<std::mutex> g(cerrojo);
  std::ofstream o(archivo, std::ios::binary | std::ios::trunc);
  Escritor w{o};
  // The order of the fields is the whole format: there are no names or marks, so a change here
  // needs the same change in Leergrabacion.
  w.N(std::int64_t(grabada.inicial.size()));
  for (const Entradainicial& e : grabada.inicial) {
    w.S(e.ruta);
    w.N(e.carpeta);
    w.N(std::int64_t(e.dispositivo));
    w.N(std::int64_t(e.inodo));
    w.N(e.modo);
    w.B(e.bytes);
  }
  w.N(std::int64_t(grabada.llamadas.size()));
  for (const Llamadagrabada& l : grabada.llamadas) {
    w.S(l.llamada);
    w.S(l.ruta);
    w.S(l.destino);
    w.N(l.fuera);
    w.N(std::int64_t(l.dispositivo));
    w.N(std::int64_t(l.inodo));
    w.N(l.escarpeta);
    w.N(l.banderas);
    w.N(l.modo);
    w.N(l.posicion);
    w.B(l.bytes);
    w.N(l.resultado);
    w.N(l.error);
  }
  w.N(std::int64_t(grabada.avisos.size()));
  for (const std::string& a : grabada.avisos) w.S(a);
  // Closed before the check, because the last bytes may only reach the disk here and a full one
  // would show up now.
  o.close();
  return bool(o);
}

std::optional<Grabacion> Leergrabacion(const std::string& archivo) {
  std::ifstream i(archivo, std::ios::binary);
  Lector r{i};
  Grabacion g;
  // The stream is tested on each turn, so a record cut short ends the loop at once, however large
  // the count it announced.
  for (std::int64_t n = r.N(); i && n > 0; --n) {
    Entradainicial e;
    e.ruta = r.S();
    e.carpeta = r.N();
    e.dispositivo = std::uint64_t(r.N());
    e.inodo = std::uint64_t(r.N());
    e.modo = unsigned(r.N());
    e.bytes = r.B();
    g.inicial.push_back(std::move(e));
  }
  for (std::int64_t n = r.N(); i && n > 0; --n) {
    Llamadagrabada l;
    l.llamada = r.S();
    l.ruta = r.S();
    l.destino = r.S();
    l.fuera = r.N();
    l.dispositivo = std::uint64_t(r.N());
    l.inodo = std::uint64_t(r.N());
    l.escarpeta = r.N();
    l.banderas = int(r.N());
    l.modo = unsigned(r.N());
    l.posicion = r.N();
    l.bytes = r.B();
    l.resultado = r.N();
    l.error = int(r.N());
    g.llamadas.push_back(std::move(l));
  }
  for (std::int64_t n = r.N(); i && n > 0; --n) g.avisos.push_back(r.S());
  // One failed read anywhere, or a file that could not be opened, discards the whole record rather
  // than giving back a part of it.
  if (!i) return std::nullopt;
  return g;
}

Registro Modelar(const Grabacion& g) {
  Registro r;
  r.avisos = g.avisos;
  Arbol& a = r.inicial;
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> nodos;  // by device and inode
  int siguiente = 1;
  for (const Entradainicial& e : g.inicial) {
    const std::size_t barra = e.ruta.rfind('/');
    const int padre = a.Buscar(barra == std::string::npos ? "" : e.ruta.substr(0, barra));
    if (padre < 0) continue;
    const auto clave = std::pair{e.dispositivo, e.inodo};
    auto it = nodos.find(clave);
    // Two names of the same inode share one node: the bytes are stored once and each name gets its
    // own entry.
    if (it == nodos.end()) {
      it = nodos.emplace(clave, siguiente++).first;
      a.nodos[it->second] = Nodo{e.carpeta, e.modo, e.bytes, {}};
    }
    a.nodos[padre].entradas[barra == std::string::npos ? e.ruta : e.ruta.substr(barra + 1)] = it->second;
  }
  Arbol espejo = a;  // the run as it went, every call kept
  for (std::size_t k = 0; k < g.llamadas.size(); ++k) {
    const Llamadagrabada& l = g.llamadas[k];
    Operacion op;
    op.llamada = l.llamada + (l.ruta.empty() ? "" : " " + l.ruta) + (l.destino.empty() ? "" : " -> " + l.destino);
    const auto clave = std::pair{l.dispositivo, l.inodo};
    const auto nodo = [&] {
      const auto it = nodos.find(clave);
      // -1 stands for a file that was never met, and the check after the chain of cases turns it
      // into a notice.
      return it == nodos.end() ? -1 : it->second;
    };
    const auto nuevo = [&](Tipo t) {
      op.tipo = t;
      op.ruta = l.ruta;
      op.nodo = siguiente++;
      op.modo = l.modo;
      // The system may give the inode of a deleted file to a new one, so the pair is pointed at
      // the new node even if it was known.
      nodos[clave] = op.nodo;
    };
    const auto pornombre = [&](Tipo t) {
      op.tipo = t;
      op.ruta = l.ruta;
      op.destino = l.destino;
    };
    const auto pornodo = [&](Tipo t, int n) {
      op.tipo = t;
      op.nodo = n;
      op.posicion = l.posicion;
      op.bytes = l.bytes;
      op.modo = l.modo;
    };
    const std::string& c = l.llamada;
    if (l.resultado < 0) {
      // It changed nothing.
    } else if (l.fuera) {
      r.avisos.push_back("llamada " + std::to_string(k + 1) + " (" + c + ") fuera de las carpetas");
    } else if (c == "open" && (l.banderas & O_TMPFILE) == O_TMPFILE) {
      // Tested before the plain open, because the path here is that of a folder, which the mirror
      // would find as already there. The whole mask is compared since O_TMPFILE shares a bit with
      // O_DIRECTORY. The file has no name yet, only a node for a later linkat to find.
      op.tipo = Tipo::crearsinnombre;
      op.nodo = siguiente++;
      op.modo = l.modo;
      nodos[clave] = op.nodo;
    } else if (c == "open") {
      // The record does not say whether the open created the file; the mirror does, because it
      // holds the names as they were at this call.
      if (const int n = espejo.Buscar(l.ruta); n < 0) {
        nuevo(Tipo::crear);
      } else {
        nodos[clave] = n;
        if (l.banderas & O_TRUNC) pornodo(Tipo::truncar, n), op.posicion = 0;
      }
    } else if (c == "mkostemp") {
      nuevo(Tipo::crear);
    } else if (c == "mkdtemp" || c == "mkdir") {
      nuevo(Tipo::crearcarpeta);
    } else if (c == "write" || c == "pwrite") {
      pornodo(Tipo::escribir, nodo());
    } else if (c == "ftruncate") {
      pornodo(Tipo::truncar, nodo());
    } else if (c == "fdatasync" || c == "fsync") {
      pornodo(l.escarpeta ? Tipo::sincronizarcarpeta : Tipo::sincronizardatos, nodo());
    } else if (c == "fsync-carpeta") {
      // This call is recorded by path, so its folder is looked up in the mirror under its present
      // name.
      pornodo(Tipo::sincronizarcarpeta, espejo.Buscar(l.ruta));
    } else if (c == "rename") {
      pornombre(Tipo::renombrar);
    } else if (c == "renameat2") {
      pornombre(Tipo::renombrarsinreemplazar);
    } else if (c == "link") {
      pornombre(Tipo::enlazar);
    } else if (c == "linkat") {
      // The file is taken by its inode, as it may have no earlier name to link from.
      op.tipo = Tipo::enlazarnodo;
      op.nodo = nodo();
      op.destino = l.destino;
    } else if (c == "fchown" || c == "fsetxattr") {
      // A group or an ACL is not the model's: it changes nothing a power cut may undo.
    } else if (c == "unlink") {
      pornombre(Tipo::borrar);
    } else if (c == "rmdir") {
      pornombre(Tipo::borrarcarpeta);
    } else if (c == "chmod") {
      pornodo(Tipo::modo, espejo.Buscar(l.ruta));
    } else if (c == "fchmod") {
      pornodo(Tipo::modo, nodo());
    } else {
      r.avisos.push_back("llamada " + std::to_string(k + 1) + " (" + c + ") desconocida");
    }
    // Catches a write through a descriptor of a file outside the folders: it carries no path, so
    // fuera is false, and its inode is unknown. Left as it was, the operation would point at no
    // node.
    if (op.tipo != Tipo::nada && op.tipo != Tipo::crear && op.tipo != Tipo::crearcarpeta && op.nodo < 0 &&
        op.ruta.empty()) {
      r.avisos.push_back("llamada " + std::to_string(k + 1) + " (" + c + ") sobre lo que no se grabo");
      op.tipo = Tipo::nada;
    }
    // Gives calls made through a descriptor the file's name at this moment, so it has to be asked
    // before the operation is applied.
    if (op.ruta.empty() && op.nodo > 0) op.llamada += " " + espejo.Rutade(op.nodo);
    // The range leaves out its end: 60 bytes at 100 are shown as [100,160).
    if (op.tipo == Tipo::escribir)
      op.llamada += " [" + std::to_string(op.posicion) + "," +
                    std::to_string(op.posicion + std::int64_t(op.bytes.size())) + ")";
    // The mirror has to move on after each call, or the next lookups by name would see an old
    // tree.
    if (!Aplicar(espejo, op))
      r.avisos.push_back("llamada " + std::to_string(k + 1) + " (" + op.llamada + ") no se pudo aplicar al modelo");
    // Failed and unplaced calls are added too, so operation k stays matched with recorded call k.
    r.operaciones.push_back(std::move(op));
  }
  return r;
}

}  // namespace prueba::apagon
