#include "durable/intercambio.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "durable/carpetas.h"
#include "durable/es.h"
#include "durable/identidad.h"
#include "durable/mirada.h"
#include "durable/reemplazo.h"
#include "durable/sistema.h"

namespace tarvelo {
namespace {

// What the mark says: written before the first move, removed after the last.
constexpr std::string_view kCabeceradelamarca = "tarvelo-intercambio 2";

// Every look below is a Mirada (durable/mirada.h): an entry there, none,
// or a look that failed, which decides nothing and stops the step that
// looked, naming the path.

// A folder's own path, without the "/" the program keeps at its end.
std::string Sinbarra(std::string ruta) {
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  return ruta;
}

// The two regular files hold the same bytes (links are not followed).
bool Mismosbytes(const std::string& a, const std::string& b) {
  constexpr int kModo = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  // A file that cannot be opened or read counts as different: the copy
  // aside then stays, never deleted on a guess.
  es::Descriptor fa(sistema::Abrir(a.c_str(), kModo)), fb(sistema::Abrir(b.c_str(), kModo));
  struct stat sa, sb;
  if (!fa.Abierto() || !fb.Abierto() || sistema::Estado(fa.fd, &sa) != 0 || sistema::Estado(fb.fd, &sb) != 0 ||
      !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
    return false;
  std::vector<char> ba(64 * 1024), bb(64 * 1024);
  for (;;) {
    ssize_t na = es::Leer(fa.fd, ba.data(), ba.size());
    ssize_t nb = es::Leer(fb.fd, bb.data(), bb.size());
    if (na < 0 || na != nb) return false;
    if (na == 0) return true;
    if (!std::equal(ba.begin(), ba.begin() + na, bb.begin())) return false;
  }
}

// The folder a path is in, "/" at its end.
std::string Carpetade(const std::string& ruta) { return ruta.substr(0, ruta.rfind('/') + 1); }

// Moves a file to a name where nothing may be yet: an entry already there is
// never replaced. A move cut short between its two names (the second way
// below) is finished: the same file under both names loses the old one.
// Gives 0 or the errno (EEXIST for a name another file holds).
int Moversinreemplazar(const std::string& origen, const std::string& destino) {
  // The name taken: by the very file (a move cut short), or by another. A
  // look that fails tells neither, and is the move's failure.
  const auto terminar = [&] {
    if (errno != EEXIST) return errno;
    const Mirada a = Mirar(origen), b = Mirar(destino);
    if (a.Fallida()) return a.error;
    if (b.Fallida()) return b.error;
    if (!a.Hay() || !b.Hay() || a.datos.st_dev != b.datos.st_dev || a.datos.st_ino != b.datos.st_ino) return EEXIST;
    return sistema::Borrar(origen.c_str()) == 0 ? 0 : errno;
  };
  if (sistema::Renombrarsinreemplazar(origen.c_str(), destino.c_str()) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return terminar();
  // A file system without that rename: a hard link refuses a taken name too.
  if (sistema::Enlazar(origen.c_str(), destino.c_str()) != 0) return terminar();
  // The link on the disk, in both folders as a move between them is, before
  // the old name goes: two calls, unlike a rename, and a power cut between
  // them could keep the removal and lose the link, and the file with it. A
  // sync that fails leaves the file under both names, a move cut short that
  // the next try finishes.
  for (const std::string& carpeta : {Carpetade(destino), Carpetade(origen)})
    if (int e = es::Sincronizarcarpeta(carpeta)) return e;
  return sistema::Borrar(origen.c_str()) == 0 ? 0 : errno;
}

// The prefix and exactly six letters or digits, as mkdtemp makes a name.
bool Conseisletras(std::string_view nombre, std::string_view prefijo) {
  if (nombre.size() != prefijo.size() + 6 || !nombre.starts_with(prefijo)) return false;
  for (char c : nombre.substr(prefijo.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// The names a set's files move under: its ".dat" files, its journal, its
// note and its identity.
bool Esdelconjunto(std::string_view n) {
  return n.ends_with(".dat") || n == kArchivodiario || n == kNotadeconjunto || n == kIdentidaddeconjunto;
}

// Puts back the files of a folder of moved-aside files: each where its name
// is free; one whose namesake holds the same bytes is deleted; the folder
// goes once nothing is left in it. `devuelto` when one came back. 0, or the
// errno of a listing, a look or a move that failed, with `archivo` its
// path: the rest stays aside, for a later tidy.
int Devolverapartados(const std::string& carpeta, const std::string& apartado, bool& devuelto, std::string& archivo) {
  std::vector<std::string> nombres;
  try {
    nombres = Nombresdecarpeta(apartado);
  } catch (const Fallodesistema& f) {
    if (f.codigo == ENOENT) return 0;  // gone: nothing left to put back
    archivo = apartado;
    return f.codigo;
  }
  for (const std::string& n : nombres) {
    if (!Esdelconjunto(n)) continue;
    const Mirada m = Mirar(apartado + n);
    if (m.Fallida()) {
      archivo = apartado + n;
      return m.error;
    }
    if (!m.Esregular()) continue;
    const int e = Moversinreemplazar(apartado + n, carpeta + n);
    if (e == 0) {
      devuelto = true;
    } else if (e == EEXIST) {
      // Another file holds its name: it stays aside unless it is the same.
      if (Mismosbytes(apartado + n, carpeta + n)) sistema::Borrar((apartado + n).c_str());
    } else {
      archivo = carpeta + n;
      return e;
    }
  }
  // The folder goes only once nothing is left in it, and only once the files
  // that came back are on the disk: a later tidy puts back whatever a power
  // cut returns to it.
  if (es::Sincronizarcarpeta(carpeta) == 0) sistema::Borrarcarpeta(Sinbarra(apartado).c_str());
  return 0;
}

// Deletes a private folder with the files in it: its entries (never
// followed) and itself. 0, or the errno of the first entry or of the folder
// that stayed.
int Borrarcarpetaysuarchivos(const std::string& ruta) {
  int error = 0;
  try {
    for (const std::string& n : Nombresdecarpeta(ruta))
      if (sistema::Borrar((ruta + n).c_str()) != 0 && errno != ENOENT && !error) error = errno;
  } catch (const Fallodesistema& f) {
    if (f.codigo == ENOENT) return 0;
    error = f.codigo;
  }
  if (sistema::Borrarcarpeta(Sinbarra(ruta).c_str()) != 0 && errno != ENOENT && !error) error = errno;
  return error;
}

// ---------------------------------------------------------------------------
// The mark.

// The mark in the data folder. `hay`: there is an entry of its name;
// `error`: it could not be read (its errno). Nothing, with no error, when
// what is there does not read as a mark of ours.
std::optional<Marcadeintercambio> Leermarca(const std::string& carpeta, bool& hay, int& error,
                                            bool& sinmirar) {
  const std::string ruta = carpeta + kMarcadeintercambio;
  error = 0;
  const Mirada m = Mirar(ruta);
  // A look that fails may hide a mark: it is taken as one that cannot be read.
  hay = !m.Falta();
  sinmirar = m.Fallida();
  if (m.Fallida()) error = m.error;
  if (!m.Hay()) return std::nullopt;
  // A link, a folder, a pipe: no mark of ours, as the look tells. A regular
  // file that then cannot be opened is one that cannot be read, whatever the
  // code (an ELOOP or an EINVAL here says nothing of what is there: it was
  // swapped, or a folder on the way is at fault); one gone or of another kind
  // since the look is no mark of ours.
  if (!m.Esregular()) return std::nullopt;
  const es::Apertura apertura = es::Abrirarchivoregular(ruta, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  es::Descriptor fd(apertura.fd);
  if (!fd.Abierto()) {
    if (apertura.Fallida()) error = apertura.error;
    return std::nullopt;
  }
  // No mark of ours comes near this size: one that fills it is not ours.
  std::string texto(64 * 1024, '\0');
  const ssize_t leidos = es::Leer(fd.fd, texto.data(), texto.size());
  if (leidos < 0) {
    error = errno;
    return std::nullopt;
  }
  if (std::size_t(leidos) == texto.size()) return std::nullopt;
  texto.resize(std::size_t(leidos));
  return Leertextodemarca(texto);
}

// The mark gone, on the disk. 0 or the errno.
int Quitarmarca(const std::string& carpeta) {
  if (sistema::Borrar((carpeta + kMarcadeintercambio).c_str()) != 0 && errno != ENOENT) return errno;
  return es::Sincronizarcarpeta(carpeta);
}

// Where a swap's forward steps stopped.
struct Paso {
  int error = 0;      // 0: the swap is committed, on the disk
  std::string ruta;   // the entry of the data folder that kept a new file out, when that was the failure
  std::string archivo;  // otherwise the file or folder whose call failed
  // The commit was made but is not known to be on the disk, and could not
  // be taken back: the swap may be either, until a start ends it.
  bool dudoso = false;
};
// A call that failed, with the file or folder it worked on.
Paso Fallo(int error, std::string archivo) { return Paso{error, {}, std::move(archivo), false}; }
// A new file kept out by the entry of the data folder that holds its name.
Paso Ocupada(int error, std::string ruta) { return Paso{error, std::move(ruta), {}, false}; }

// The swap's forward steps, which only the window that asked for it makes:
// the old files aside, the new ones in, each on the disk before the next
// counts on it, then the commit. The commit's own folder sync failing takes
// the commit back, so that what the window is told is what the disk holds.
Paso Adelante(const std::string& carpeta, const Marcadeintercambio& m, const std::string& apartado, const std::string& nuevos,
              std::unique_ptr<Carpetaprivada>& basura) {
  for (const std::string& o : m.viejos)
    // One gone already has nothing to keep.
    if (int e = Moversinreemplazar(carpeta + o, apartado + o); e && e != ENOENT) return Fallo(e, carpeta + o);
  // The old set is aside on the disk before a new file takes a name of it.
  if (int e = es::Sincronizarcarpeta(apartado)) return Fallo(e, apartado);
  if (int e = es::Sincronizarcarpeta(carpeta)) return Fallo(e, carpeta);
  for (const std::string& n : m.nombres)
    if (int e = Moversinreemplazar(nuevos + n, carpeta + n))
      // What holds that name is no file of the old set: it stays, and is named.
      return e == EEXIST || e == EISDIR ? Ocupada(e, carpeta + n) : Fallo(e, carpeta + n);
  if (!nuevos.empty())
    if (int e = es::Sincronizarcarpeta(nuevos)) return Fallo(e, nuevos);
  if (int e = es::Sincronizarcarpeta(carpeta)) return Fallo(e, carpeta);
  // The commit: the folder of old files leaves its name, for an unpacking
  // folder deleted with what it holds when `basura` ends.
  basura = std::make_unique<Carpetaprivada>(carpeta);
  if (!basura->Creada()) return Fallo(basura->Error(), carpeta);
  // Over the empty folder just made, as rename(2) allows for folders.
  if (sistema::Renombrar(Sinbarra(apartado).c_str(), Sinbarra(basura->Ruta()).c_str()) != 0)
    return Fallo(errno, apartado);
  const int e = es::Sincronizarcarpeta(carpeta);
  if (e == 0) return Paso{};
  // Not known to be on the disk: back under its name, and on the disk, or
  // the swap is left for a start to end.
  if (sistema::Renombrar(Sinbarra(basura->Ruta()).c_str(), Sinbarra(apartado).c_str()) != 0 ||
      es::Sincronizarcarpeta(carpeta) != 0) {
    basura->Conservar();
    return Paso{e, {}, carpeta, true};
  }
  return Fallo(e, carpeta);
}


// Where an undo stopped: 0, or the errno with the file or folder whose call
// failed. A mark that does not fit the folders gives EINVAL, with
// `noencaja`, `archivo` the entry that does not fit and `falta` when that
// entry is an old file that is nowhere; then nothing has moved.
struct Parada {
  int error = 0;
  std::string archivo;
  bool noencaja = false;
  bool falta = false;
};

bool Nombrado(const std::vector<std::string>& nombres, const std::string& n) {
  return std::find(nombres.begin(), nombres.end(), n) != nombres.end();
}

// The very same file under two names: a move between them cut short.
bool Mismo(const Mirada& a, const Mirada& b) {
  return a.Hay() && b.Hay() && a.datos.st_dev == b.datos.st_dev && a.datos.st_ino == b.datos.st_ino;
}

// What an old file of that name can be: a swap moves every ".dat" entry
// that is no folder, the journal whatever it is, and the note and the
// identity only as regular files.
bool Esviejoposible(const std::string& n, const Mirada& m) {
  if (n == kArchivodiario) return true;
  if (n.ends_with(".dat")) return !m.Escarpeta();
  return m.Esregular();
}

// What a swap leaves in the data folder under a name of the set that its
// mark does not name: what it never moves (a ".dat" folder, a note or an
// identity that is no regular file). The journal and every other ".dat"
// entry would have gone aside, named.
bool Esajenoposible(const std::string& n, const Mirada& m) {
  if (n == kArchivodiario) return false;
  if (n.ends_with(".dat")) return m.Escarpeta();
  return !m.Esregular();
}

// Whether the folders hold what the swap the mark describes leaves at some
// call, going forward or being undone, cut by a kill or a power cut: every
// file the mark names, and every entry of the data folder, of the folder of
// old files and of the folder of new files, checked before the first move.
// The rules go name by name: a power cut may keep one name's step and lose
// another's. One only ties names together: the folder of new files goes
// after the removals of the new copies are on the disk, so with it gone no
// copy is left in the data folder. `aparte` says, for each old file, whether
// it waits aside.
Parada Encajar(const std::string& carpeta, const Marcadeintercambio& m, const std::string& apartado,
               const std::string& nuevos, std::vector<bool>& aparte) {
  Parada p;
  const auto fallo = [&p](int e, const std::string& ruta) {
    p.error = e;
    p.archivo = ruta;
    return p;
  };
  const auto noencaja = [&p](const std::string& ruta, bool falta = false) {
    p.error = EINVAL;
    p.noencaja = true;
    p.falta = falta;
    p.archivo = ruta;
    return p;
  };
  // Each listing and look stops at its failure, naming what it looked at.
  const auto listar = [&](const std::string& ruta, std::vector<std::string>& nombres) {
    try {
      nombres = Nombresdecarpeta(ruta);
      // In name order, so that of two entries that do not fit the same one
      // is named every time.
      std::sort(nombres.begin(), nombres.end());
      return true;
    } catch (const Fallodesistema& f) {
      fallo(f.codigo, ruta);
      return false;
    }
  };
  std::vector<std::string> nombres;
  const auto mirar = [&](const std::string& ruta, Mirada& mirada) {
    mirada = Mirar(ruta);
    if (mirada.Fallida()) fallo(mirada.error, ruta);
    return !mirada.Fallida();
  };
  Mirada mirada;

  // The folder of new files: there until the undo deletes it.
  bool haynuevos = false;
  if (!nuevos.empty()) {
    if (!mirar(nuevos, mirada)) return p;
    if (mirada.Hay() && !mirada.Escarpeta()) return noencaja(Sinbarra(nuevos));
    haynuevos = mirada.Hay();
  }
  // A new copy in the data folder: only while its folder is there, and the
  // only one of its name but for the very file still linked there.
  const auto copia = [&](const std::string& n, const Mirada& enlacarpeta) {
    if (!haynuevos) return false;
    Mirada suya;
    if (!mirar(nuevos + n, suya)) return false;
    return suya.Falta() || Mismo(suya, enlacarpeta);
  };
  // Each old file aside, in the data folder, or both as one file (a move
  // cut short); over one aside, the new copy of its name come in.
  aparte.clear();
  for (const std::string& o : m.viejos) {
    Mirada a, c;
    if (!mirar(apartado + o, a) || !mirar(carpeta + o, c)) return p;
    if (a.Hay()) {
      if (!Esviejoposible(o, a)) return noencaja(apartado + o);
      if (c.Hay() && !Mismo(a, c) && !(Nombrado(m.nombres, o) && c.Esregular() && copia(o, c)))
        return p.error ? p : noencaja(carpeta + o);
    } else {
      if (c.Falta()) return noencaja(carpeta + o, true);
      if (!Esviejoposible(o, c)) return noencaja(carpeta + o);
      // The new copy in its place would leave the old file nowhere.
      if (Nombrado(m.nombres, o) && haynuevos) {
        Mirada suya;
        if (!mirar(nuevos + o, suya)) return p;
        if (Mismo(suya, c)) return noencaja(carpeta + o);
      }
    }
    aparte.push_back(a.Hay());
  }
  // Each new file of a name the old set did not have: its copy come in, or
  // what held the name and kept it out.
  for (const std::string& n : m.nombres) {
    if (Nombrado(m.viejos, n)) continue;
    Mirada c;
    if (!mirar(carpeta + n, c)) return p;
    if (c.Esregular() ? !copia(n, c) : c.Hay() && !Esajenoposible(n, c))
      return p.error ? p : noencaja(carpeta + n);
  }
  // Only the new files, as the set was unpacked.
  if (haynuevos) {
    if (!listar(nuevos, nombres)) return p;
    for (const std::string& n : nombres) {
      if (!mirar(nuevos + n, mirada)) return p;
      if (!Nombrado(m.nombres, n) || (mirada.Hay() && !mirada.Esregular())) return noencaja(nuevos + n);
    }
  }
  // Only old files, moved aside.
  if (!listar(apartado, nombres)) return p;
  for (const std::string& n : nombres)
    if (!Nombrado(m.viejos, n)) return noencaja(apartado + n);
  // Under the set's names in the data folder, only what the mark names and
  // what a swap never moves.
  if (!listar(carpeta, nombres)) return p;
  for (const std::string& n : nombres) {
    if (!Esdelconjunto(n) || Nombrado(m.viejos, n) || Nombrado(m.nombres, n)) continue;
    if (!mirar(carpeta + n, mirada)) return p;
    if (mirada.Hay() && !Esajenoposible(n, mirada)) return noencaja(carpeta + n);
  }
  return p;
}

// Undoes the swap, once Encajar finds the folders as a swap leaves them: the
// new copies out of the data folder (one only where the old file of its name
// waits aside, or the old set had none of that name), the old files back,
// then the emptied folder of old files removed.
Parada Atras(const std::string& carpeta, const Marcadeintercambio& m, const std::string& apartado,
             const std::string& nuevos) {
  std::vector<bool> aparte;
  Parada p = Encajar(carpeta, m, apartado, nuevos, aparte);
  if (p.error) return p;
  const auto fallo = [&p](int e, const std::string& ruta) {
    p.error = e;
    p.archivo = ruta;
    return p;
  };
  // A new copy is a regular file the old set did not hold under its name
  // here; what else holds a new file's name (a folder) is no copy of ours.
  for (const std::string& n : m.nombres) {
    const Mirada nueva = Mirar(carpeta + n);
    if (nueva.Fallida()) return fallo(nueva.error, carpeta + n);
    if (!nueva.Esregular()) continue;
    const auto vieja = std::find(m.viejos.begin(), m.viejos.end(), n);
    if (vieja != m.viejos.end() && !aparte[std::size_t(vieja - m.viejos.begin())]) continue;
    if (sistema::Borrar((carpeta + n).c_str()) != 0 && errno != ENOENT) return fallo(errno, carpeta + n);
  }
  // No sync before the old files come back: a move back never takes a name
  // a copy holds (renameat2 without replace, or a link, refuses it), so a
  // power cut that undoes a copy's removal leaves the move behind it undone
  // too, the old file still aside for the next undo. The syncs below make
  // both durable before the folder of old files goes.
  for (std::size_t k = 0; k < m.viejos.size(); ++k)
    if (aparte[k])
      if (int e = Moversinreemplazar(apartado + m.viejos[k], carpeta + m.viejos[k]))
        return fallo(e, carpeta + m.viejos[k]);
  if (int e = es::Sincronizarcarpeta(carpeta)) return fallo(e, carpeta);
  if (int e = es::Sincronizarcarpeta(apartado)) return fallo(e, apartado);
  // Something came into it since it was checked: it stays, told.
  try {
    if (!Nombresdecarpeta(apartado).empty()) return fallo(ENOTEMPTY, apartado);
  } catch (const Fallodesistema& f) {
    return fallo(f.codigo, apartado);
  }
  // Copies of the new set, never the only ones: gone first, so that a later
  // try, if this one stops, goes on undoing.
  if (!nuevos.empty()) Borrarcarpetaysuarchivos(nuevos);
  if (sistema::Borrarcarpeta(Sinbarra(apartado).c_str()) != 0) return fallo(errno, apartado);
  if (int e = es::Sincronizarcarpeta(carpeta)) return fallo(e, carpeta);
  return p;
}

// A swap that stopped before changing anything, with its errno and the
// file or folder whose call failed.
Resultadodeintercambio Fallodeintercambio(int error, const std::string& archivo) {
  Resultadodeintercambio r;
  r.error = error;
  r.archivo = archivo;
  return r;
}

// Ends the swap the mark describes: one whose folder of old files is gone
// had ended; any other was not committed, and is undone.
Restos Terminar(const std::string& carpeta, const Marcadeintercambio& m) {
  Restos r;
  const std::string apartado = carpeta + m.apartado + "/";
  const std::string nuevos = m.nuevos.empty() ? std::string() : carpeta + m.nuevos + "/";
  // The folder itself, not through a "/" that a file there would refuse
  // (ENOTDIR): only its absence says that the swap ended.
  const Mirada viejos = Mirar(apartado);
  if (viejos.Fallida()) {
    // Whether the old set is aside or gone is not known: the mark and the
    // folders stay as they are, for a start that can look.
    r.error = viejos.error;
    r.archivo = apartado;
    r.cambiado = true;
    return r;
  }
  if (viejos.Falta()) {
    // The old set was discarded, or came back whole: the swap ended.
    r.errormarca = Quitarmarca(carpeta);
    return r;
  }
  if (!viejos.Escarpeta()) {
    r.noencaja = true;
    r.error = EINVAL;
    r.archivo = Sinbarra(apartado);
    return r;
  }
  const Parada p = Atras(carpeta, m, apartado, nuevos);
  if (p.error) {
    r.error = p.error;
    r.archivo = p.archivo;
    r.noencaja = p.noencaja;
    r.falta = p.falta;
    r.cambiado = true;
    // Named unless it is known to be gone.
    if (!Mirar(apartado).Falta()) r.conservada = apartado;
    return r;
  }
  r.errormarca = Quitarmarca(carpeta);
  return r;
}
}  // namespace

std::string Textodemarca(const Marcadeintercambio& m) {
  std::string t = std::string(kCabeceradelamarca) + "\n" + m.apartado + "\n" + m.nuevos + "\n";
  for (const std::string& n : m.nombres) t += n + "\n";
  t += "\n";
  for (const std::string& n : m.viejos) t += n + "\n";
  return t;
}

std::optional<Marcadeintercambio> Leertextodemarca(std::string_view texto) {
  if (texto.empty() || texto.back() != '\n') return std::nullopt;
  std::vector<std::string_view> lineas;
  for (std::size_t i = 0, j; i < texto.size(); i = j + 1) {
    j = texto.find('\n', i);
    lineas.push_back(texto.substr(i, j - i));
  }
  const auto vacia = std::find(lineas.begin() + std::min<std::size_t>(3, lineas.size()), lineas.end(), "");
  if (lineas.size() < 4 || lineas[0] != kCabeceradelamarca || vacia == lineas.end()) return std::nullopt;
  Marcadeintercambio m{std::string(lineas[1]), std::string(lineas[2]), {lineas.begin() + 3, vacia},
                       {vacia + 1, lineas.end()}};
  if (!Conseisletras(m.apartado, kPrefijoapartado)) return std::nullopt;
  if (!m.nuevos.empty() && !Escarpetadedesempaquetado(m.nuevos)) return std::nullopt;
  for (const std::string& n : m.nombres)
    if (!es::Esnombresimple(n) || !(n.ends_with(".dat") || n == kNotadeconjunto) || m.nuevos.empty())
      return std::nullopt;
  for (const std::string& n : m.viejos)
    if (!es::Esnombresimple(n) || !Esdelconjunto(n)) return std::nullopt;
  // A swap names each file once: it listed them from a folder.
  for (const std::vector<std::string>* lista : {&m.nombres, &m.viejos})
    for (auto n = lista->begin(); n != lista->end(); ++n)
      if (std::find(n + 1, lista->end(), *n) != lista->end()) return std::nullopt;
  return m;
}

bool Escarpetadedesempaquetado(std::string_view nombre) {
  return Conseisletras(nombre, kPrefijodesempaquetado) && nombre != kArchivodiario;
}

Carpetaprivada::Carpetaprivada(const std::string& carpeta, const char* prefijo) {
  if (carpeta.empty() || carpeta[0] != '/') {
    error = ENOENT;
    return;
  }
  std::string plantilla = carpeta + prefijo + "XXXXXX";
  if (sistema::Crearcarpetaunica(plantilla.data()) == nullptr) {  // 0700
    error = errno;
    return;
  }
  ruta = plantilla + "/";
}

Carpetaprivada::~Carpetaprivada() {
  if (Creada() && !conservar) Borrarcarpetaysuarchivos(ruta);
}


Restos Terminarintercambio(const std::string& carpeta) {
  Restos r;
  bool hay = false, sinmirar = false;
  int error = 0;
  const std::optional<Marcadeintercambio> marca = Leermarca(carpeta, hay, error, sinmirar);
  if (!hay) return r;
  if (!marca) {
    // Unreadable now, or not a mark of ours: it may still name the folders
    // that hold a set, so nothing is touched, and the user is told.
    r.error = error ? error : EINVAL;
    r.noencaja = !error;
    if (error) r.archivo = carpeta + kMarcadeintercambio;
    if (sinmirar) r.parada = Restos::Parada::mirarmarca;
    r.cambiado = true;
    return r;
  }
  return Terminar(carpeta, *marca);
}

Restos Limpiarrestos(const std::string& carpeta) {
  Restos r = Terminarintercambio(carpeta);
  // Folders a swap that could not be ended still needs are left alone.
  if (r.error) return r;
  // A folder of files aside may hold files of the working set: one that
  // cannot be listed, looked at or emptied keeps them from the set, which is
  // then not whole; that is told and stops what was to follow. A folder of
  // copies left over is only tidied.
  std::vector<std::string> nombres;
  try {
    nombres = Nombresdecarpeta(carpeta);
  } catch (const Fallodesistema& f) {
    // No data folder holds nothing aside; what follows tells it is missing.
    if (f.codigo == ENOENT) return r;
    r.error = f.codigo;
    r.archivo = carpeta;
    r.parada = Restos::Parada::listar;
    return r;
  }
  for (const std::string& n : nombres) {
    const bool apartado = n.starts_with(kPrefijoapartado);
    if (!apartado && !Escarpetadedesempaquetado(n)) continue;
    const Mirada m = Mirar(carpeta + n);
    if (!apartado) {
      if (m.Escarpeta()) Borrarcarpetaysuarchivos(carpeta + n + "/");
      continue;
    }
    int e = m.Fallida() ? m.error : 0;
    std::string archivo = carpeta + n;
    bool devuelto = false;
    if (m.Escarpeta()) e = Devolverapartados(carpeta, carpeta + n + "/", devuelto, archivo);
    r.cambiado = r.cambiado || devuelto;
    if (e) {
      r.error = e;
      r.archivo = archivo;
      r.conservada = carpeta + n + "/";
      r.cambiado = true;
      return r;
    }
  }
  return r;
}

Restosdelinicio Recogerrestosdelinicio(const std::string& carpeta, const std::vector<std::string>& copias,
                                       const std::vector<std::string>& derivados,
                                       std::uint64_t largomaximodediario) {
  Restosdelinicio r;
  Borrartemporales(carpeta);
  // The work copies of a save or an open that never ended: whole copies of a
  // set, of no use once their run is gone.
  // One that cannot be looked at stays, for a later start: it decides nothing.
  for (const std::string& c : copias)
    if (Mirar(carpeta + c).Esregular()) sistema::Borrar((carpeta + c).c_str());
  r.restos = Limpiarrestos(carpeta);
  // Not while a swap is still part-way: the files the journal names are not
  // all where it left them.
  if (!r.restos.error) r.cambio = Terminartransaccionpendiente(carpeta, derivados, largomaximodediario);
  return r;
}

std::vector<std::string> Archivosdedatos(const std::string& carpeta) {
  std::vector<std::string> datos;
  for (std::string& n : Nombresdecarpeta(carpeta)) {
    if (!n.ends_with(".dat")) continue;
    const Mirada m = Mirar(carpeta + n);
    if (m.Fallida()) throw Fallodesistema{m.error, carpeta + n};
    if (!m.Escarpeta()) datos.push_back(std::move(n));
  }
  return datos;
}

Resultadodeintercambio Intercambiar(const std::string& carpeta, const std::string& nuevos,
                                    const std::vector<std::string>& nombres) {
  // A swap cut short and not yet ended keeps its folders: no second swap over
  // it. (One that ended and only kept its mark is replaced by this one's.)
  const Restos restos = Terminarintercambio(carpeta);
  if (restos.error) {
    Resultadodeintercambio r;
    r.error = restos.error;
    r.archivo = restos.archivo;
    r.conservada = restos.conservada;
    r.noencaja = restos.noencaja;
    r.falta = restos.falta;
    return r;
  }
  std::vector<std::string> viejos;
  try {
    viejos = Archivosdedatos(carpeta);
  } catch (const Fallodesistema& f) {
    return Fallodeintercambio(f.codigo, f.ruta.empty() ? carpeta : f.ruta);
  }
  // The journal of a change belongs to the old set and goes with it; one
  // that cannot be looked at might be left beside the new set: no swap.
  const Mirada diario = Mirar(carpeta + kArchivodiario);
  if (diario.Fallida()) return Fallodeintercambio(diario.error, carpeta + kArchivodiario);
  if (diario.Hay()) viejos.push_back(kArchivodiario);
  // The note and the identity of the old set go with it. Anything else of
  // their names (a folder, a link) is none of ours: it stays, and a new note
  // cannot come in over it, which names it.
  for (const char* n : {kNotadeconjunto, kIdentidaddeconjunto}) {
    const Mirada m = Mirar(carpeta + n);
    if (m.Fallida()) return Fallodeintercambio(m.error, carpeta + n);
    if (m.Esregular()) viejos.push_back(n);
  }
  // The new files' names in their folder need no sync before the mark: a
  // swap not committed is undone without them (they are copies, deleted
  // anyway), and before the commit the moves in are synced in both folders,
  // which makes those names durable too.
  auto apartado = std::make_unique<Carpetaprivada>(carpeta, kPrefijoapartado);
  if (!apartado->Creada()) return Fallodeintercambio(apartado->Error(), carpeta);
  const auto nombre = [&carpeta](const std::string& ruta) {
    return ruta.substr(carpeta.size(), ruta.size() - carpeta.size() - 1);
  };
  const Marcadeintercambio marca{nombre(apartado->Ruta()), nuevos.empty() ? std::string() : nombre(nuevos), nombres, viejos};
  const std::string texto = Textodemarca(marca);
  // The mark's replace syncs the data folder: the two folders and the mark
  // are on the disk before the first move.
  bool enlugar = false;
  if (int e = Reemplazararchivo(carpeta + kMarcadeintercambio, texto.data(), texto.size(), &enlugar)) {
    // Its folder of old files goes with `apartado`: a mark left would be of
    // a swap that ended.
    if (enlugar) Quitarmarca(carpeta);
    return Fallodeintercambio(e, carpeta + kMarcadeintercambio);
  }
  std::unique_ptr<Carpetaprivada> basura;
  const Paso paso = Adelante(carpeta, marca, apartado->Ruta(), nuevos, basura);
  // The mark now names the folders: only it says what becomes of them.
  apartado->Conservar();
  Resultadodeintercambio r;
  if (paso.error == 0) {
    r.errormarca = Quitarmarca(carpeta);
    return r;
  }
  r.error = paso.error;
  r.ruta = paso.ruta;
  r.archivo = paso.archivo;
  if (paso.dudoso) {
    r.sinterminar = true;
    return r;
  }
  // Not committed: undone as a start undoes it.
  // What the undo failed on is not told: the failure told is the first one.
  if (Atras(carpeta, marca, apartado->Ruta(), nuevos).error) {
    // The folders stay as they are, named by the mark.
    r.sinterminar = true;
    if (!Mirar(apartado->Ruta()).Falta()) r.conservada = apartado->Ruta();
    return r;
  }
  r.errormarca = Quitarmarca(carpeta);
  return r;
}

}  // namespace tarvelo
