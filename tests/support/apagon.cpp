/*
 * Models a file tree in memory, replays a list of operations on it and works out the states a
 * power cut could leave on disk. Pendientes tells, after each operation, which name changes and
 * pieces of writes no sync has made durable; Enumerar loses combinations of them at each cut and
 * keeps the states whose texts differ. Estadotras rebuilds a state from its cut and its losses,
 * and Escribiren puts a tree on the real disk. Files are known by node number, whatever their
 * names, and node 0 is the root.
 */
#include "tests/support/apagon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "tests/support/carpetas.h"

namespace prueba::apagon {
namespace {

namespace fs = std::filesystem;

// A path with no slash gives an empty folder, which Buscar takes for the root.
std::string Carpetade(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? "" : ruta.substr(0, barra);
}

std::string Nombrede(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// The folder node that holds the entry `ruta` (whether or not it is there).
int Padre(const Arbol& a, const std::string& ruta) {
  if (ruta.empty()) return -1;
  const int p = a.Buscar(Carpetade(ruta));
  return p >= 0 && a.nodos.at(p).carpeta ? p : -1;
}

// Writes a line for each entry, a folder's before those of its contents: "d a 0700", or "f a/b
// 0600 12" followed by the digest of the 12 bytes. Enumerar tells states apart by this text alone,
// so two that differ only in the bytes of a file that sinleer picks count as one.
void Texto(const Arbol& a, int nodo, const std::string& ruta, std::string& texto,
           const std::function<bool(const std::string&)>& sinleer) {
  for (const auto& [nombre, hijo] : a.nodos.at(nodo).entradas) {
    const Nodo& n = a.nodos.at(hijo);
    const std::string r = ruta.empty() ? nombre : ruta + "/" + nombre;
    char modo[16];
    std::snprintf(modo, sizeof modo, " %04o", n.modo);
    const bool bytes = !n.carpeta && !(sinleer && sinleer(r));
    texto += (n.carpeta ? "d " : "f ") + r + modo +
             (bytes ? " " + std::to_string(n.bytes.size()) + " " + Huella(n.bytes) : "") + "\n";
    if (n.carpeta) Texto(a, hijo, r, texto, sinleer);
  }
}

void Fallar(const std::string& que, const std::string& ruta) {
  throw std::runtime_error(que + " " + ruta + ": " + std::strerror(errno));
}

// hechos keeps the first path written for each file node; a second name of the same node becomes a
// hard link to it, not a copy.
void Escribirnodo(const Arbol& a, int nodo, const std::string& ruta, std::map<int, std::string>& hechos) {
  const Nodo& n = a.nodos.at(nodo);
  if (!n.carpeta) {
    if (auto it = hechos.find(nodo); it != hechos.end()) {
      if (link(it->second.c_str(), ruta.c_str()) != 0) Fallar("link", ruta);
      return;
    }
    hechos[nodo] = ruta;
    const int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) Fallar("open", ruta);
    std::size_t hecho = 0;
    while (hecho < n.bytes.size()) {
      const ssize_t k = write(fd, n.bytes.data() + hecho, n.bytes.size() - hecho);
      if (k <= 0) Fallar("write", ruta);
      hecho += std::size_t(k);
    }
    // The mode is set on the open file because the one given to open is cut by the umask.
    if (fchmod(fd, n.modo) != 0 || close(fd) != 0) Fallar("close", ruta);
    return;
  }
  if (mkdir(ruta.c_str(), 0700) != 0) Fallar("mkdir", ruta);
  for (const auto& [nombre, hijo] : n.entradas) Escribirnodo(a, hijo, ruta + "/" + nombre, hechos);
  if (chmod(ruta.c_str(), n.modo) != 0) Fallar("chmod", ruta);  // last: a folder without write bits
}

// These change a folder's entries, so they wait for the sync of a folder. Tipo::crearsinnombre and
// Tipo::modo are neither here nor in Dedatos: Pendientes does not list them, and no cut loses
// them.
bool Denombre(Tipo t) {
  return t == Tipo::crear || t == Tipo::crearcarpeta || t == Tipo::renombrar ||
         t == Tipo::renombrarsinreemplazar || t == Tipo::enlazar || t == Tipo::enlazarnodo ||
         t == Tipo::borrar || t == Tipo::borrarcarpeta;
}

bool Dedatos(Tipo t) { return t == Tipo::escribir || t == Tipo::truncar; }

// `ancestro` is `ruta` or holds it.
bool Contiene(const std::string& ancestro, const std::string& ruta) {
  // The added slash keeps "a/b" from holding "a/bc".
  return ruta == ancestro || ruta.starts_with(ancestro + "/");
}

// Applies an operation but for its lost fragments: a whole one lost (one that
// is a single fragment) is not applied at all.
void Aplicarsalvo(Arbol& a, const Operacion& op, const std::vector<std::size_t>& perdidas) {
  if (perdidas.empty()) Aplicar(a, op);
  else if (op.tipo == Tipo::escribir) Aplicar(a, op, perdidas);
}

}  // namespace

int Arbol::Buscar(const std::string& ruta) const {
  int n = 0;
  std::size_t i = 0;
  while (i < ruta.size()) {
    const std::size_t j = std::min(ruta.find('/', i), ruta.size());
    const Nodo& carpeta = nodos.at(n);
    if (!carpeta.carpeta) return -1;
    const auto it = carpeta.entradas.find(ruta.substr(i, j - i));
    if (it == carpeta.entradas.end()) return -1;
    n = it->second;
    i = j + 1;
  }
  return n;
}

std::string Arbol::Rutade(int nodo) const {
  if (nodo == 0) return "";
  for (const auto& [n, x] : nodos)
    for (const auto& [nombre, hijo] : x.entradas)
      if (hijo == nodo) {
        const std::string padre = Rutade(n);
        // An empty path for a folder other than the root means that no name leads to it, so the
        // search goes on for another entry of the node.
        if (n == 0 || !padre.empty()) return padre.empty() ? nombre : padre + "/" + nombre;
      }
  return "";
}

std::string Arbol::Texto() const { return Texto({}); }

std::string Arbol::Texto(const std::function<bool(const std::string& ruta)>& sinleer) const {
  std::string t;
  apagon::Texto(*this, 0, "", t, sinleer);
  return t;
}

void Arbol::Escribiren(const std::string& raiz, const std::vector<std::string>& carpetas) const {
  // Shared by all the folders, so that a file with names in two of them is still one file on disk.
  std::map<int, std::string> hechos;
  fs::create_directories(raiz);
  for (const std::string& c : carpetas) {
    const std::string ruta = raiz + "/" + c;
    std::error_code e;
    // Without the owner's bits remove_all could not empty a folder saved as read-only. The error
    // is dropped because the folder may not exist yet.
    fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::add, e);
    fs::remove_all(ruta);
    if (const int n = Buscar(c); n > 0) Escribirnodo(*this, n, ruta, hechos);
  }
}

// Returns false and leaves the tree as it was when the operation cannot be done. Enumerar ignores
// that result: if the creation of a file is lost, a later rename of it finds nothing to move and
// is passed over.
bool Aplicar(Arbol& a, const Operacion& op) {
  const std::string nombre = Nombrede(op.ruta);
  const int padre = Padre(a, op.ruta);
  const int n = a.Buscar(op.ruta);
  switch (op.tipo) {
    case Tipo::nada:
    case Tipo::sincronizardatos:
    case Tipo::sincronizarcarpeta:
      return true;
    case Tipo::crear:
    case Tipo::crearcarpeta:
      if (padre < 0 || n >= 0 || op.nodo <= 0) return false;
      a.nodos[op.nodo] = Nodo{op.tipo == Tipo::crearcarpeta, op.modo, {}, {}};
      a.nodos[padre].entradas[nombre] = op.nodo;
      return true;
    case Tipo::crearsinnombre:
      if (op.nodo <= 0 || a.nodos.count(op.nodo)) return false;
      a.nodos[op.nodo] = Nodo{false, op.modo, {}, {}};
      return true;
    case Tipo::enlazarnodo: {
      const int destino = Padre(a, op.destino);
      const auto it = a.nodos.find(op.nodo);
      if (op.nodo <= 0 || it == a.nodos.end() || it->second.carpeta || destino < 0 || a.Buscar(op.destino) >= 0)
        return false;
      a.nodos[destino].entradas[Nombrede(op.destino)] = op.nodo;
      return true;
    }
    case Tipo::renombrar:
    case Tipo::renombrarsinreemplazar: {
      const int destino = Padre(a, op.destino);
      if (n <= 0 || destino < 0) return false;
      const int hay = a.Buscar(op.destino);
      if (hay == n) return true;  // two names of one file: rename does nothing
      if (a.nodos[n].carpeta && Contiene(op.ruta, op.destino)) return false;
      if (hay >= 0) {
        const Nodo& h = a.nodos[hay];
        // A file may replace a file, and a folder an empty folder; other pairs are refused, as
        // rename does.
        if (op.tipo == Tipo::renombrarsinreemplazar || h.carpeta != a.nodos[n].carpeta ||
            (h.carpeta && !h.entradas.empty()))
          return false;
      }
      a.nodos[padre].entradas.erase(nombre);
      a.nodos[destino].entradas[Nombrede(op.destino)] = n;
      return true;
    }
    case Tipo::enlazar: {
      const int destino = Padre(a, op.destino);
      if (n <= 0 || a.nodos[n].carpeta || destino < 0 || a.Buscar(op.destino) >= 0) return false;
      a.nodos[destino].entradas[Nombrede(op.destino)] = n;
      return true;
    }
    case Tipo::borrar:
    case Tipo::borrarcarpeta:
      if (n <= 0 || a.nodos[n].carpeta != (op.tipo == Tipo::borrarcarpeta) || !a.nodos[n].entradas.empty())
        return false;
      // Only the entry goes. The node stays in the tree, since it may have other names or be
      // written later by its number.
      a.nodos[padre].entradas.erase(nombre);
      return true;
    case Tipo::escribir:
      return Aplicar(a, op, {});
    case Tipo::truncar:
      if (op.nodo <= 0) return false;
      a.nodos[op.nodo].bytes.resize(std::size_t(op.posicion), 0);
      return true;
    case Tipo::modo:
      if (op.nodo < 0) return false;
      a.nodos[op.nodo].modo = op.modo;
      return true;
  }
  return false;
}

// Cuts a write at the multiples of kSector, the pieces that may be lost one by one. Were kSector
// 512, 600 bytes at position 500 would give 500 to 512, 512 to 1024 and 1024 to 1100. Another
// operation is a single piece, and an empty write has none, so it cannot be pending.
std::vector<Fragmento> Fragmentos(const Operacion& op) {
  if (op.tipo != Tipo::escribir) return {Fragmento{}};
  std::vector<Fragmento> r;
  const std::int64_t fin = op.posicion + std::int64_t(op.bytes.size());
  for (std::int64_t desde = op.posicion; desde < fin;) {
    const std::int64_t hasta = std::min(fin, (desde / kSector + 1) * kSector);
    r.push_back({desde, hasta});
    desde = hasta;
  }
  return r;
}

bool Aplicar(Arbol& a, const Operacion& op, const std::vector<std::size_t>& perdidas) {
  if (op.tipo != Tipo::escribir) return perdidas.empty() ? Aplicar(a, op) : false;
  if (op.nodo <= 0) return false;
  std::vector<unsigned char>& b = a.nodos[op.nodo].bytes;  // a node no name reaches is written all the same
  const std::vector<Fragmento> fragmentos = Fragmentos(op);
  std::size_t fin = b.size();
  for (std::size_t j = 0; j < fragmentos.size(); ++j) {
    if (std::find(perdidas.begin(), perdidas.end(), j) != perdidas.end()) continue;
    // A kept fragment past the end makes the file reach it; a lost one does not.
    fin = std::max(fin, std::size_t(fragmentos[j].hasta));
    // The new bytes are zeros. If the first of two pieces written to an empty file is lost, the
    // file has its full length and starts with zeros; if the second is lost, it ends after the
    // first.
    if (b.size() < fin) b.resize(fin, 0);
    std::copy(op.bytes.begin() + std::ptrdiff_t(fragmentos[j].desde - op.posicion),
              op.bytes.begin() + std::ptrdiff_t(fragmentos[j].hasta - op.posicion),
              b.begin() + std::ptrdiff_t(fragmentos[j].desde));
  }
  return true;
}

// Element i of the result lists what is still not durable once operation i is done. Units are
// added in order and erased without moving the others, so those of one operation stay together,
// which Enumerar relies on.
std::vector<std::vector<Unidad>> Pendientes(const Arbol& inicial, const std::vector<Operacion>& ops) {
  struct Pendiente {
    Unidad unidad;
    int nodo;                  // the node whose data sync makes it durable
    std::set<int> carpetas;    // the folders whose syncs make it durable
  };
  std::vector<Pendiente> pendientes;
  std::vector<std::vector<Unidad>> r;
  Arbol a = inicial;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Operacion& op = ops[i];
    if (op.tipo == Tipo::enlazarnodo) {
      pendientes.push_back({{i, 0}, -1, {Padre(a, op.destino)}});
    } else if (Denombre(op.tipo)) {
      Pendiente p{{i, 0}, -1, {Padre(a, op.ruta)}};
      // A rename or link between two folders is pending until both are synced; within one folder
      // the set holds a single node.
      if (op.tipo == Tipo::renombrar || op.tipo == Tipo::renombrarsinreemplazar || op.tipo == Tipo::enlazar)
        p.carpetas.insert(Padre(a, op.destino));
      pendientes.push_back(p);
    } else if (Dedatos(op.tipo)) {
      const std::size_t n = Fragmentos(op).size();
      for (std::size_t j = 0; j < n; ++j) pendientes.push_back({{i, j}, op.nodo, {}});
    } else if (op.tipo == Tipo::sincronizardatos) {
      std::erase_if(pendientes, [&](const Pendiente& p) { return p.nodo >= 0 && p.nodo == op.nodo; });
    } else if (op.tipo == Tipo::sincronizarcarpeta) {
      // erase gives 0 for a folder the unit did not wait for, so pieces of data, whose set is
      // empty from the start, are not dropped here.
      std::erase_if(pendientes, [&](Pendiente& p) {
        return p.carpetas.erase(op.nodo) && p.carpetas.empty();
      });
    }
    Aplicar(a, op);
    std::vector<Unidad> ahora;
    for (const Pendiente& p : pendientes) ahora.push_back(p.unidad);
    r.push_back(ahora);
  }
  return r;
}

Arbol Estadotras(const Arbol& inicial, const std::vector<Operacion>& ops, std::size_t corte,
                 const std::vector<Unidad>& perdidas) {
  Arbol a = inicial;
  for (std::size_t i = 0; i <= corte && i < ops.size(); ++i) {
    std::vector<std::size_t> fragmentos;
    for (const Unidad& u : perdidas)
      if (u.operacion == i) fragmentos.push_back(u.fragmento);
    Aplicarsalvo(a, ops[i], fragmentos);
  }
  return a;
}

// Operations are numbered from 1 here: the second piece of the third might read "3[512,1024)", and
// an operation in one piece just "3".
std::string Textodeunidad(const std::vector<Operacion>& ops, const Unidad& u) {
  std::string r = std::to_string(u.operacion + 1);
  if (u.operacion >= ops.size()) return r;
  const std::vector<Fragmento> fragmentos = Fragmentos(ops[u.operacion]);
  if (fragmentos.size() > 1 && u.fragmento < fragmentos.size())
    r += "[" + std::to_string(fragmentos[u.fragmento].desde) + "," + std::to_string(fragmentos[u.fragmento].hasta) +
         ")";
  return r;
}

// For each cut k, just after operation k, it chooses which pending units are lost, builds the tree
// that results and files it under its text. All the combinations are tried while they are few;
// beyond the limits a sample is, and the cut is noted in muestreados.
Apagones Enumerar(const Arbol& inicial, const std::vector<Operacion>& ops, const Limites& limites) {
  const std::size_t maximo = limites.operaciones, alazar = limites.alazar;
  Apagones r;
  std::unordered_map<std::string, std::size_t> vistos;  // each state's place in r.distintos
  std::mt19937 azar(limites.semilla);
  const std::vector<std::vector<Unidad>> pendientes = Pendientes(inicial, ops);
  Arbol base = inicial;  // every operation before the cut's first pending one, all durable
  std::size_t hecho = 0;
  for (std::size_t k = 0; k < ops.size(); ++k) {
    const std::vector<Unidad>& p = pendientes[k];
    const std::size_t primera = p.empty() ? k + 1 : p.front().operacion;
    // The first pending operation does not move back from one cut to the next, so base only goes
    // forward and no operation has to be undone.
    for (; hecho < primera; ++hecho) Aplicar(base, ops[hecho]);
    // Which pending units each state loses, one flag each.
    const std::size_t m = p.size();
    std::vector<std::size_t> grupo(m);  // each unit's operation, counted among the cut's pending ones
    // Units of operations 4, 4 and 6 get groups 0, 0 and 1, which makes g 2.
    for (std::size_t j = 1; j < m; ++j) grupo[j] = grupo[j - 1] + (p[j].operacion != p[j - 1].operacion);
    const std::size_t g = m ? grupo[m - 1] + 1 : 0;
    std::vector<std::vector<bool>> combinaciones;
    // x flags each of n things (units, or operations when `poroperacion`):
    // the units of a thing lost with it.
    const auto anadir = [&](const std::vector<bool>& x, bool poroperacion) {
      std::vector<bool> perder(m);
      for (std::size_t j = 0; j < m; ++j) perder[j] = x[poroperacion ? grupo[j] : j];
      combinaciones.push_back(perder);
    };
    const auto todas = [&](std::size_t n, bool poroperacion) {
      for (std::uint64_t c = 0; c < (std::uint64_t(1) << n); ++c) {
        std::vector<bool> x(n);
        for (std::size_t j = 0; j < n; ++j) x[j] = (c >> j) & 1;
        anadir(x, poroperacion);
      }
    };
    // Tries nothing lost, all lost, each thing lost alone, each kept alone, and then the random
    // draws: for 3 things and 10 draws, 18 combinations. The fixed seed makes a run repeatable.
    const auto muestra = [&](std::size_t n, bool poroperacion) {
      anadir(std::vector<bool>(n, false), poroperacion);
      anadir(std::vector<bool>(n, true), poroperacion);
      for (std::size_t j = 0; j < n; ++j) {
        std::vector<bool> solo(n, false), todasmenos(n, true);
        solo[j] = true;
        todasmenos[j] = false;
        anadir(solo, poroperacion);
        anadir(todasmenos, poroperacion);
      }
      for (std::size_t x = 0; x < alazar; ++x) {
        std::vector<bool> y(n);
        for (std::size_t j = 0; j < n; ++j) y[j] = azar() & 1;
        anadir(y, poroperacion);
      }
    };
    // When m equals g each operation is a single unit, so the limit on operations serves for the
    // units too.
    if (m <= limites.unidades || (m == g && g <= maximo)) {
      todas(m, false);
    } else {
      // Every combination of the operations kept or lost whole while they
      // are few, so that no state of untorn writes is left out; the units
      // sampled.
      r.muestreados.push_back(k);
      if (g > maximo) r.operacionesmuestreadas.push_back(k);
      // With g equal to m this would repeat the sample of units below.
      if (g < m) g <= maximo ? todas(g, true) : muestra(g, true);
      muestra(m, false);
    }
    for (const std::vector<bool>& perder : combinaciones) {
      Arbol a = base;
      std::vector<Unidad> perdidas;
      std::size_t j = 0;
      // Operations in this range that are already synced have no units in p and are applied whole,
      // in their place among the others.
      for (std::size_t i = primera; i <= k; ++i) {
        // The units of one operation are together in p, in its fragments' order.
        std::vector<std::size_t> fragmentos;
        for (; j < m && p[j].operacion == i; ++j)
          if (perder[j]) {
            perdidas.push_back(p[j]);
            fragmentos.push_back(p[j].fragmento);
          }
        Aplicarsalvo(a, ops[i], fragmentos);
      }
      ++r.probados;
      std::string texto = a.Texto(limites.sinleer);
      const auto [it, nuevo] = vistos.emplace(texto, r.distintos.size());
      if (nuevo) r.distintos.push_back({k, perdidas, std::move(texto)});
      // A state first met at an earlier cut is marked final too if the cut after the last
      // operation can also leave it.
      r.distintos[it->second].final |= k + 1 == ops.size();
    }
  }
  return r;
}

}  // namespace prueba::apagon
