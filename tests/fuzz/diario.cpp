// The journal of a change made in place, on any bytes, and the start that
// ends the change it finds. Invariants: the decoder never crashes; a journal
// it accepts is exactly the encoding of its change followed by its commit
// record (committed) or by at most a torn part of one (not committed), and
// every write in it is one a change of ours makes (a simple name; within the
// file or at its end, covering exactly the bytes the file had there; a cut
// covering the whole file; each write of a file over the size the writes
// before it left). Then, in a data folder holding the journal and a few
// small files: the start never deletes a journal (it ends the change and
// removes it, or sets it aside under a free ".tarvelo-diario-dañado-N", or
// leaves it), decides as the journal and the files' sizes say (redone when
// committed, undone when not, set aside when damaged or when the files are
// in no state of the change, set aside too when the folder's set is not the
// one it names), leaves each file it writes as redoing or undoing the writes
// over the bytes found gives, and changes no entry it is not told of: only
// the files the journal names (and, through a symbolic link in the folder,
// the file it leads to), the timetables it voids when it sets a damaged
// journal aside, and the journal itself.
//
// Input: one byte: bit 0 appends the check sum of the journal's bytes, bit 1
// then the commit record (so that changes past the sum are reached), bits
// 2-4 make the journal a symbolic link (5), a folder (6), a named pipe (7)
// or a regular file (anything else), bit 5 puts a ".tarvelo-diario-dañado-1"
// there already, bit 6 describes the change instead of giving its bytes, bit
// 7 gives the folder another set's identity than the one the journal names
// (without it the folder holds the journal's, when that is one an identity
// file can hold, else none). A
// byte: the number of files (low two bits). For each file a byte (low three
// bits: its name; bits 3-4: a regular file, a symbolic link to a file
// outside the folder, a folder) and its bytes (two length bytes first, up to
// 1024). The rest is the journal; or, with bit 6, a change made over those
// files (Describir), its journal written by Codificardiario and followed,
// with bit 0, by up to two records' length of other bytes, the files given
// holding some of its writes made.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "durable/diario.h"
#include "durable/es.h"
#include "durable/identidad.h"
#include "tests/fuzz/comun.h"

namespace {

using tarvelo::Diarioleido;
using tarvelo::Escrituraenlugar;
using tarvelo::Pendiente;
using tarvelo::Transaccion;

const char* const kNombres[] = {"acma\u00F1ana.dat", "mat1.dat", "actarde.dat", "mat2.dat",
                                "tarvelo1.dat",      "indice.dat", "otro.dat",  "tarvelo2.dat"};
const std::vector<std::string> kDerivados = {"tarvelo1.dat", "tarvelo2.dat", "tarvelo3.dat"};
// The identity of the set a described change is made in, and another's.
const std::string kIdentidad = "00112233445566778899aabbccddeeff";
const std::string kOtra = "ffeeddccbbaa99887766554433221100";

// What an identity file of ours can hold.
bool Identidadvalida(const std::string& v) {
  return v.size() == 32 && v.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A file larger than this after the start was made by a journal no change
// of ours writes (the files here are at most a few kilobytes).
constexpr off_t kMayor = 1 << 20;

// The commit record's length, as the program writes it.
std::size_t Largodeconfirmacion() { return tarvelo::Confirmaciondediario("").size(); }

bool Nombresimple(const std::string& n) {
  return !n.empty() && n != "." && n != ".." && n.size() <= 255 && n != tarvelo::kArchivodiario &&
         n.find('/') == std::string::npos && n.find('\0') == std::string::npos;
}

std::int64_t Tamanodespues(const Escrituraenlugar& e) {
  return e.vaciar ? 0 : std::max(e.tamanoanterior, e.posicion + std::int64_t(e.despues.size()));
}

// What a change of ours writes, told apart from the decoder's own checks.
void Comprobarcambio(const Transaccion& t, const std::string& que) {
  std::map<std::string, std::int64_t> tamanos;
  for (const Escrituraenlugar& e : t.escrituras) {
    if (!Nombresimple(e.archivo)) fuzz::Fallar(que + ": escritura con nombre no simple " + fuzz::Legible(e.archivo));
    if (e.vaciar) {
      if (e.posicion != 0 || !e.despues.empty() || std::int64_t(e.antes.size()) != e.tamanoanterior)
        fuzz::Fallar(que + ": un vaciado que no cubre el archivo entero");
    } else {
      if (e.despues.empty() || e.posicion < 0 || e.posicion > e.tamanoanterior)
        fuzz::Fallar(que + ": una escritura fuera del archivo o vacía");
      else if (std::int64_t(e.antes.size()) !=
               std::min(e.tamanoanterior - e.posicion, std::int64_t(e.despues.size())))
        fuzz::Fallar(que + ": los bytes de antes no son los que la escritura cubre");
    }
    const auto [i, nuevo] = tamanos.try_emplace(e.archivo, e.tamanoanterior);
    if (i->second != e.tamanoanterior)
      fuzz::Fallar(que + ": una escritura de " + fuzz::Legible(e.archivo) + " sobre un tamaño que las anteriores no dejan");
    i->second = Tamanodespues(e);
  }
  for (const auto& b : t.borrados)
    if (!Nombresimple(b.archivo)) fuzz::Fallar(que + ": borrado con nombre no simple");
  if (t.reemplazo && !Nombresimple(t.reemplazo->archivo)) fuzz::Fallar(que + ": reemplazo con nombre no simple");
}

// The decoder alone: what it accepts is exactly what the program writes.
std::optional<Diarioleido> Decodificar(const std::string& bytes) {
  const std::optional<Diarioleido> d = tarvelo::Decodificardiario(bytes);
  if (!d) return d;
  const std::string que = "diario " + fuzz::Legible(bytes);
  const std::string cambio = tarvelo::Codificardiario(d->transaccion);
  if (!bytes.starts_with(cambio)) fuzz::Fallar(que + ": aceptado, pero no es la codificación de su cambio");
  const std::string cola = bytes.substr(cambio.size());
  const bool confirmacion = cola == tarvelo::Confirmaciondediario(cambio);
  if (d->confirmado != confirmacion) fuzz::Fallar(que + ": confirmado sin su registro exacto, o al revés");
  if (cola.size() > Largodeconfirmacion())
    fuzz::Fallar(que + ": aceptado con " + std::to_string(cola.size()) + " bytes tras el cambio");
  Comprobarcambio(d->transaccion, que);
  return d;
}

// A file of the folder as the start found it: its kind, and the bytes of
// the file it is (through a link, the one outside).
struct Archivo {
  enum Clase { ninguno, regular, enlace, carpeta } clase = ninguno;
  std::string bytes;
};

// The writes over the files in memory, as undoing or redoing them leaves
// them: the bytes the file holds where it ends, zeros where it grows past
// its end.
void Poneren(std::string& archivo, std::int64_t posicion, const std::vector<unsigned char>& bytes) {
  if (std::int64_t(archivo.size()) < posicion + std::int64_t(bytes.size()))
    archivo.resize(std::size_t(posicion) + bytes.size(), '\0');
  std::copy(bytes.begin(), bytes.end(), archivo.begin() + posicion);
}

std::map<std::string, std::string> Deshecho(const Transaccion& t, std::map<std::string, std::string> a) {
  for (std::size_t k = t.escrituras.size(); k-- > 0;) {
    const Escrituraenlugar& e = t.escrituras[k];
    Poneren(a[e.archivo], e.posicion, e.antes);
    a[e.archivo].resize(std::size_t(e.tamanoanterior), '\0');
  }
  return a;
}

std::map<std::string, std::string> Rehecho(const Transaccion& t, std::map<std::string, std::string> a) {
  std::map<std::string, std::int64_t> finales;
  for (const Escrituraenlugar& e : t.escrituras) {
    if (e.vaciar)
      a[e.archivo].clear();
    else
      Poneren(a[e.archivo], e.posicion, e.despues);
    finales[e.archivo] = Tamanodespues(e);
  }
  for (const auto& [n, tamano] : finales) a[n].resize(std::size_t(tamano), '\0');
  return a;
}

// A change of ours made over the files of the input, described by the
// input: its writes each fit the file as the writes before left it.
struct Hecho {
  Transaccion transaccion;
  std::map<std::string, std::string> antes, despues;  // each written file before and after the change
};

// Input: a byte (low three bits: how many writes, at most 5; the next three:
// how many of them the files hold made); per write, a byte (low three bits:
// the file; bit 3: a cut), two bytes for its position (within the file or
// at its end) and its bytes (a length byte first); a byte (bit 0: a voided
// file, bits 1-3: its name, bit 4: a check sum other than its own; bit 5: a
// file written whole, bits 6-7 and the next byte's low bit: its name) and
// that file's bytes. The files given take the state the made writes leave.
Hecho Describir(fuzz::Entrada& entrada, std::map<std::string, std::pair<int, std::string>>& pedidos) {
  Hecho h;
  const std::uint8_t b = entrada.Byte();
  const int cantidad = (b & 7) % 6;
  const int hechas = std::min(cantidad, (b >> 3) & 7);
  std::map<std::string, std::string> ahora;
  for (const auto& [nombre, pedido] : pedidos) ahora[nombre] = pedido.second;
  for (int k = 0; k < cantidad; ++k) {
    const std::uint8_t c = entrada.Byte();
    const std::string nombre = kNombres[c & 7];
    std::string& archivo = ahora[nombre];
    const std::string anterior = archivo;
    Escrituraenlugar e;
    e.archivo = nombre;
    e.tamanoanterior = std::int64_t(archivo.size());
    e.vaciar = c & 8;
    const std::size_t posicion = entrada.Doble() % (archivo.size() + 1);
    const std::string bytes = entrada.Trozo(255);
    if (e.vaciar) {
      e.antes.assign(archivo.begin(), archivo.end());
      archivo.clear();
    } else {
      if (bytes.empty()) continue;
      e.posicion = std::int64_t(posicion);
      const std::string cubiertos = archivo.substr(posicion, bytes.size());
      e.antes.assign(cubiertos.begin(), cubiertos.end());
      e.despues.assign(bytes.begin(), bytes.end());
      archivo.replace(posicion, bytes.size(), bytes);
    }
    h.antes.try_emplace(nombre, anterior);
    h.transaccion.escrituras.push_back(std::move(e));
    if (int(h.transaccion.escrituras.size()) == hechas)
      for (auto& [nombre, pedido] : pedidos) pedido.second = ahora[nombre];
  }
  for (const auto& [nombre, bytes] : h.antes) h.despues[nombre] = ahora[nombre];
  const std::uint8_t d = entrada.Byte();
  if (d & 1) {
    tarvelo::Borradodearchivo borrado{kNombres[(d >> 1) & 7], {}};
    const auto p = pedidos.find(borrado.archivo);
    if (p != pedidos.end()) {
      const std::string sumado = tarvelo::Confirmaciondediario(p->second.second);
      std::uint64_t suma = 0;
      for (int i = 7; i >= 0; --i) suma = suma << 8 | std::uint8_t(sumado[sumado.size() - 8 + std::size_t(i)]);
      borrado.huella = {true, false, p->second.second.size(), suma ^ ((d >> 4) & 1)};
    }
    h.transaccion.borrados.push_back(borrado);
  }
  if (d & 32)
    h.transaccion.reemplazo =
        tarvelo::Reemplazodearchivo{kNombres[((d >> 6) | (entrada.Byte() & 1) << 2) & 7], entrada.Trozo(64)};
  return h;
}

const char* Nombredeestado(Pendiente p) {
  switch (p) {
    case Pendiente::ninguno: return "ninguno";
    case Pendiente::terminado: return "terminado";
    case Pendiente::sinhacer: return "sinhacer";
    case Pendiente::danado: return "danado";
    case Pendiente::otroconjunto: return "otroconjunto";
    case Pendiente::fallido: return "fallido";
  }
  return "?";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  fuzz::Entrada entrada(datos, tamano);
  const std::uint8_t forma = entrada.Byte();
  const int cantidad = entrada.Byte() & 3;
  std::map<std::string, std::pair<int, std::string>> pedidos;  // name: (kind, bytes)
  for (int i = 0; i < cantidad; ++i) {
    const std::uint8_t b = entrada.Byte();
    pedidos[kNombres[b & 7]] = {(b >> 3) & 3, entrada.Trozo(1024)};
  }
  std::string diario;
  // A change made over the files given (bit 6): the files as the first of
  // its writes leave them, and its states before and after.
  std::optional<Hecho> descrito;
  if (forma & 64) {
    descrito = Describir(entrada, pedidos);
    descrito->transaccion.identidad = kIdentidad;
    diario = tarvelo::Codificardiario(descrito->transaccion);
    // Whatever a power cut may leave of a commit record, or more.
    if (forma & 1) diario += entrada.Trozo(2 * Largodeconfirmacion());
  } else {
    diario = entrada.Resto();
    if (forma & 1) diario += tarvelo::Confirmaciondediario(diario).substr(Largodeconfirmacion() - 8);
  }
  if (forma & 2) diario += tarvelo::Confirmaciondediario(diario);

  // The decoder on its own.
  const std::optional<Diarioleido> leido = Decodificar(diario);

  // The start over a data folder holding the journal.
  fuzz::Carpetatemporal raiz;
  const std::string carpeta = raiz.Ruta() + "datos/";
  const std::string rutadiario = carpeta + tarvelo::kArchivodiario;
  const std::string apartado1 = carpeta + tarvelo::kPrefijodiarioapartado + "1";
  if (mkdir(carpeta.c_str(), 0700) != 0) fuzz::Fallar("no se pudo crear la carpeta de datos");
  std::map<std::string, Archivo> archivos;  // what the start finds, by name
  std::map<std::string, std::string> fueras;  // a link's name: the file it leads to
  for (const auto& [nombre, pedido] : pedidos) {
    const auto& [clase, bytes] = pedido;
    const std::string ruta = carpeta + nombre;
    bool hecho = false;
    Archivo a;
    if (clase == 1) {
      const std::string fuera = raiz.Ruta() + "fuera-" + nombre;
      hecho = fuzz::Escribirarchivo(fuera, bytes) && symlink(fuera.c_str(), ruta.c_str()) == 0;
      fueras[nombre] = fuera;
      a = {Archivo::enlace, bytes};
    } else if (clase == 2) {
      hecho = mkdir(ruta.c_str(), 0700) == 0;
      a.clase = Archivo::carpeta;
    } else {
      hecho = fuzz::Escribirarchivo(ruta, bytes);
      a = {Archivo::regular, bytes};
    }
    if (!hecho) fuzz::Fallar("no se pudo preparar " + nombre);
    archivos[nombre] = a;
  }
  const int clasedediario = (forma >> 2) & 7;
  bool hecho = true;
  if (clasedediario == 5) {
    hecho = fuzz::Escribirarchivo(raiz.Ruta() + "diario-fuera", diario) &&
            symlink((raiz.Ruta() + "diario-fuera").c_str(), rutadiario.c_str()) == 0;
  } else if (clasedediario == 6) {
    hecho = mkdir(rutadiario.c_str(), 0700) == 0;
  } else if (clasedediario == 7) {
    hecho = mkfifo(rutadiario.c_str(), 0600) == 0;
  } else {
    hecho = fuzz::Escribirarchivo(rutadiario, diario);
  }
  if (forma & 32) hecho = hecho && fuzz::Escribirarchivo(apartado1, "otro diario apartado antes");
  // The folder's set: the journal's, another's, or none.
  const std::string delconjunto = leido ? leido->transaccion.identidad : std::string();
  const bool suyo = Identidadvalida(delconjunto) && !(forma & 128);
  if (suyo || forma & 128)
    hecho = hecho && fuzz::Escribirarchivo(carpeta + tarvelo::kIdentidaddeconjunto,
                                           tarvelo::Textodeidentidad(suyo ? delconjunto : kOtra));
  if (!hecho) fuzz::Fallar("no se pudo preparar el diario");
  const bool regular = clasedediario < 5;

  // What the start must decide, from the journal and the files' sizes alone.
  Pendiente esperado = Pendiente::danado;
  bool ajeno = false;
  std::map<std::string, std::string> antes;  // the bytes of each file the change writes
  if (regular && leido) {
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> limites;
    for (const Escrituraenlugar& e : leido->transaccion.escrituras) {
      const auto [i, nuevo] = limites.try_emplace(e.archivo, e.tamanoanterior, e.tamanoanterior);
      for (std::int64_t t : {e.tamanoanterior, Tamanodespues(e)}) {
        i->second.first = std::min(i->second.first, t);
        i->second.second = std::max(i->second.second, t);
      }
    }
    for (const auto& [nombre, limite] : limites) {
      const auto a = archivos.find(nombre);
      const std::int64_t t = a == archivos.end() ? -1 : std::int64_t(a->second.bytes.size());
      if (a == archivos.end() || a->second.clase == Archivo::carpeta || t < limite.first || t > limite.second)
        ajeno = true;
      else
        antes[nombre] = a->second.bytes;
    }
    if (!ajeno) esperado = leido->confirmado ? Pendiente::terminado : Pendiente::sinhacer;
    // Of another set: set aside before its files are looked at.
    if (!suyo) esperado = Pendiente::otroconjunto;
  }

  const auto fotoantes = fuzz::Instantanea(raiz.Ruta());
  // The start judges the journal's bytes, whatever the decoder said above.
  std::map<std::string, tarvelo::Huella> huellas;
  std::map<std::string, bool> habia;
  if (leido)
    for (const auto& b : leido->transaccion.borrados) {
      int error = 0;
      huellas[b.archivo] = tarvelo::Huelladearchivo(carpeta + b.archivo, error);
      habia[b.archivo] = fuzz::Existe(carpeta + b.archivo);
    }
  const tarvelo::Resultadodependiente r = tarvelo::Terminartransaccionpendiente(carpeta, kDerivados);

  const std::string que = "diario " + fuzz::Legible(diario) + " (clase " + std::to_string(clasedediario) +
                          ", estado " + Nombredeestado(r.estado) + ")";
  // A file grown past anything the folder held is a write no change of ours
  // makes: told before anything reads it whole.
  for (const std::string& n : std::vector<std::string>{kNombres, kNombres + std::size(kNombres)}) {
    struct stat st;
    const std::string ruta = fueras.count(n) ? fueras[n] : carpeta + n;
    if (lstat(ruta.c_str(), &st) == 0 && st.st_size > kMayor)
      fuzz::Fallar(que + ": " + n + " tiene ahora " + std::to_string(st.st_size) + " bytes");
  }
  const auto fotodespues = fuzz::Instantanea(raiz.Ruta());

  if (r.estado != esperado)
    fuzz::Fallar(que + ": se esperaba " + Nombredeestado(esperado) + " (error " + std::to_string(r.error) + ")");
  if (r.estado == Pendiente::danado && r.ajeno != ajeno) fuzz::Fallar(que + ": ajeno mal dicho");
  // Nothing fails here. A voided file whose name holds a symbolic link or a
  // folder at the end of a change is no file of ours: it stays, told as
  // such (es::kNoregular). A folder among the timetables a damaged journal
  // voids cannot be deleted: that is the one deletion that fails.
  const auto b = archivos.find(r.borradofallido);
  const bool hay = b != archivos.end();
  const bool dicho = r.errorborrado == tarvelo::es::kNoregular
                         ? r.estado == Pendiente::terminado && hay &&
                               (b->second.clase == Archivo::enlace || b->second.clase == Archivo::carpeta)
                         : r.estado == Pendiente::danado && hay && b->second.clase == Archivo::carpeta;
  if (r.errordiario || (r.errorborrado && !dicho))
    fuzz::Fallar(que + ": un borrado o el diario fallaron sin fallar el disco (" + std::to_string(r.errorborrado) +
                 " en " + fuzz::Legible(r.borradofallido) + ", " + std::to_string(r.errordiario) + " del diario)");

  // The journal: never deleted but when its change ended.
  const std::string relativo = std::string("datos/") + tarvelo::kArchivodiario;
  const std::string relapartado1 = std::string("datos/") + tarvelo::kPrefijodiarioapartado + "1";
  std::set<std::string> libres = {relativo};  // entries that may change
  const bool apartado = r.estado == Pendiente::danado || r.estado == Pendiente::otroconjunto;
  if (apartado) {
    if (fotodespues.count(relativo)) fuzz::Fallar(que + ": apartado, pero el diario sigue en su sitio");
    const std::string nombreapartado = r.apartado.substr(std::min(r.apartado.size(), carpeta.size()));
    const std::string relnuevo = "datos/" + nombreapartado;
    if (!r.apartado.starts_with(carpeta + tarvelo::kPrefijodiarioapartado) || fotoantes.count(relnuevo) ||
        fotoantes.count(relnuevo + "/"))
      fuzz::Fallar(que + ": apartado en un nombre que no es libre: " + fuzz::Legible(r.apartado));
    const std::string k = clasedediario == 6 ? relativo + "/" : relativo;
    const std::string knuevo = clasedediario == 6 ? relnuevo + "/" : relnuevo;
    const auto a = fotodespues.find(knuevo);
    if (a == fotodespues.end() || a->second != fotoantes.at(k))
      fuzz::Fallar(que + ": el diario apartado no es el que había");
    libres.insert({knuevo, relativo + "/"});
    if (r.estado == Pendiente::danado)
      for (const std::string& d : kDerivados) libres.insert({"datos/" + d, "datos/" + d + "/"});
  } else if (fotodespues.count(relativo)) {
    fuzz::Fallar(que + ": el cambio terminó y el diario sigue");
  }
  if (forma & 32 && fotodespues.count(relapartado1) && fotodespues.at(relapartado1) != fotoantes.at(relapartado1))
    fuzz::Fallar(que + ": cambió un diario apartado antes");

  // The files the change names, and what became of them.
  if (leido && !apartado) {
    const Transaccion& t = leido->transaccion;
    std::set<std::string> nombrados;
    for (const auto& e : t.escrituras) nombrados.insert(e.archivo);
    for (const auto& b : t.borrados) nombrados.insert(b.archivo);
    if (t.reemplazo) nombrados.insert(t.reemplazo->archivo);
    for (const std::string& n : nombrados) {
      libres.insert("datos/" + n);
      if (fueras.count(n)) libres.insert(fueras[n].substr(raiz.Ruta().size()));
    }
    const bool hecho = r.estado == Pendiente::terminado;
    const auto final = hecho ? Rehecho(t, antes) : Deshecho(t, antes);
    for (const auto& [n, bytes] : final) {
      // What was done after the writes leaves its own mark, checked below.
      if (hecho && (huellas.count(n) || (t.reemplazo && t.reemplazo->archivo == n))) continue;
      const std::string ruta = fueras.count(n) ? fueras[n] : carpeta + n;
      if (fuzz::Leerarchivo(ruta) != bytes)
        fuzz::Fallar(que + ": " + n + " no quedó como " + (hecho ? "rehacer" : "deshacer") + " lo deja");
    }
    // Files that hold some of the writes made, whole, end exactly as before
    // the change or exactly as after it.
    if (descrito)
      for (const auto& [n, bytes] : hecho ? descrito->despues : descrito->antes) {
        if (hecho && (huellas.count(n) || (t.reemplazo && t.reemplazo->archivo == n))) continue;
        const std::string ruta = fueras.count(n) ? fueras[n] : carpeta + n;
        if (fuzz::Leerarchivo(ruta) != bytes)
          fuzz::Fallar(que + ": " + n + " no quedó " + (hecho ? "como después" : "como antes") + " del cambio");
      }
    if (hecho) {
      for (const auto& b : t.borrados) {
        if (t.reemplazo && t.reemplazo->archivo == b.archivo) continue;
        if (final.count(b.archivo)) continue;  // its bytes changed before the check
        const tarvelo::Huella& h = huellas[b.archivo];
        // A link or a folder in its place is no file of ours, and stays.
        const bool debe = b.huella.hay && h.hay && !h.noregular && (b.huella.ilegible || h.ilegible || h == b.huella);
        const bool debeseguir = habia[b.archivo] && !debe;
        if (fuzz::Existe(carpeta + b.archivo) != debeseguir)
          fuzz::Fallar(que + ": " + b.archivo + (debeseguir ? " se borró sin ser el que halló el cambio" : " no se borró"));
        // One that stays for being no file of ours is told (the first
        // deletion not made is the one told).
        if (b.huella.hay && h.noregular && !r.errorborrado)
          fuzz::Fallar(que + ": " + b.archivo + " no es un archivo común, quedó y no se dijo");
      }
      if (t.reemplazo) {
        const std::string ruta = carpeta + t.reemplazo->archivo;
        const bool carpetaenmedio =
            archivos.count(t.reemplazo->archivo) && archivos[t.reemplazo->archivo].clase == Archivo::carpeta;
        if (!carpetaenmedio && (r.errorreemplazo || fuzz::Leerarchivo(ruta) != t.reemplazo->bytes))
          fuzz::Fallar(que + ": " + t.reemplazo->archivo + " no tiene los bytes del reemplazo");
      }
    } else {
      for (const auto& b : t.borrados)
        if (!final.count(b.archivo)) libres.erase("datos/" + b.archivo);
      if (t.reemplazo && !final.count(t.reemplazo->archivo)) libres.erase("datos/" + t.reemplazo->archivo);
    }
  }

  // Nothing else changed.
  std::map<std::string, std::string> a = fotoantes, d = fotodespues;
  for (const std::string& n : libres) {
    a.erase(n);
    d.erase(n);
  }
  if (a != d) fuzz::Fallar(que + ": cambió lo que el diario no nombra:\n" + fuzz::Diferencias(a, d));
  return 0;
}
