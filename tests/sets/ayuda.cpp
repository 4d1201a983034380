/*
 * Builds byte strings, shift records and set files for the tests, makes chosen file moves fail,
 * and plays the main window. The failing moves rest on variables shared at namespace level: a
 * Movimientofallido constructor loads them and then installs a watcher, which counts matching
 * renames and answers the listed ones with an error. Ventanafalsa logs commands by name before
 * acting on them, reads real files from the data folder when a shift or the index is loaded, and
 * answers dialogs from its queues.
 */
#include "tests/sets/ayuda.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <cerrno>

#include "durable/intercambio.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/errores.h"
#include "store/ordenacion.h"
#include "store/protegidos.h"
#include "store/texto.h"

namespace prueba {

Bytes Texto(std::string_view texto) { return Bytes(texto.begin(), texto.end()); }

Bytes Unir(std::initializer_list<Bytes> partes) {
  Bytes r;
  for (const Bytes& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

Bytes Patron(std::size_t n, int semilla) {
  Bytes r(n);
  // Values stay within 0 to 250, and the pattern repeats after 251 bytes; seed 1 begins 7, 38, 69.
  for (std::size_t i = 0; i < n; ++i)
    r[i] = static_cast<unsigned char>((i * 31 + semilla * 7) % 251);
  return r;
}

Turnoconordenacion Turnoverdadero(int registros, int semilla) {
  std::vector<tarvelo::Asignatura> asignaturas;
  std::vector<std::int32_t> celdas(tarvelo::kCeldas, tarvelo::kCeldalibre);
  for (int i = 0; i < registros; ++i) {
    // Seed 2 with i = 3 gives "Materia 203"; with at most 54 records, names of different seeds
    // cannot meet.
    tarvelo::Asignatura a = Hacerasignatura(u"Materia " + tarvelo::Entero(semilla * 100 + i), 1 + i, 1,
                                            1 + semilla % 9, u"A");
    a.horassemanales = 1;
    a.disponibilidad[i / tarvelo::kHoras][i % tarvelo::kHoras] = tarvelo::kLibre;
    a.horasdisponibles = 1;
    asignaturas.push_back(a);
    // The cell is the same period made free above, and it holds the record's index, counted from
    // 0.
    celdas[std::size_t(i)] = i;
  }
  return {Bytesde(asignaturas), Bytesde(celdas)};
}

std::string Carpetadeconjuntos(const std::string& raiz) {
  std::string carpeta = raiz + "/Conjuntos/";
  // One level only, so raiz must exist; a folder already there fails the test, yet the path is
  // still returned.
  EXPECT_EQ(mkdir(carpeta.c_str(), 0700), 0);
  return carpeta;
}

void Conconjuntos::SetUp() {
  datos = Carpetadedatos();
  conjuntos = Carpetadeconjuntos(entorno.Raiz());
}

std::u16string Conconjuntos::Archivo(const std::string& nombre, const Bytes& bytes) const {
  Escribirbytes(conjuntos + nombre, bytes);
  return Ruta(nombre);
}

std::u16string Conconjuntos::Ruta(const std::string& nombre) const {
  return tarvelo::Utf8aUtf16(conjuntos + nombre);
}

std::map<std::string, Bytes> Conconjuntos::Datos() const {
  auto todo = Instantanea(datos);
  std::erase_if(todo, [](const auto& e) { return !e.first.ends_with(".dat"); });
  return todo;
}

namespace {
// Moverconfallo reads its plan from these, and each Movimientofallido overwrites them, so two must
// not live at once.
int movimiento = 0;
std::vector<int> fallidos;
int codigodefallo = 0;
bool desaparecer = false;

// A move of a set's file between the data folder and a hidden folder keeps
// its name; a replace's or a folder's rename does not.
int Moverconfallo(tarvelo::sistema::Llamada& l) {
  const std::string_view llamada = l.nombre;
  if ((llamada != "rename" && llamada != "renameat2") || !l.ruta || !l.destino) return 0;
  const std::string_view origen = l.ruta, destino = l.destino;
  // Without a "/", rfind gives npos and adding 1 wraps to 0, so the whole path is compared.
  if (origen.substr(origen.rfind('/') + 1) != destino.substr(destino.rfind('/') + 1)) return 0;
  // The count advances for moves let through too: with {0, 2} the first and third fail and the
  // second goes ahead.
  if (std::find(fallidos.begin(), fallidos.end(), movimiento++) == fallidos.end()) return 0;
  if (desaparecer) unlink(l.ruta);
  return codigodefallo;
}
}  // namespace

Movimientofallido::Movimientofallido(int n, int codigo, bool desaparece)
    : Movimientofallido(std::vector<int>{n}, codigo) {
  // Must follow the delegated constructor, which resets the flag to false.
  desaparecer = desaparece;
}

Movimientofallido::Movimientofallido(std::vector<int> n, int codigo) {
  movimiento = 0;
  fallidos = std::move(n);
  codigodefallo = codigo;
  desaparecer = false;
  // Installed last, so that the first call it sees already meets the new plan.
  vigilante = std::make_unique<Vigilanciacon>(Moverconfallo);
}

Movimientofallido::~Movimientofallido() = default;

namespace {
std::optional<std::u16string> Sacar(std::deque<std::optional<std::u16string>>& cola) {
  // An unprepared dialog counts as cancelled, just like a queued nullopt.
  if (cola.empty()) return std::nullopt;
  auto r = cola.front();
  cola.pop_front();
  return r;
}
}  // namespace

// Only an identity for tests to compare with a message's owner; it points to no QWidget and must
// not be used as one.
QWidget* Ventanafalsa::Propietario() { return reinterpret_cast<QWidget*>(this); }

void Ventanafalsa::Ponerarchivoconjunto(const std::u16string& a) {
  llamadas.push_back("archivoconjunto");
  archivoconjunto = a;
}
void Ventanafalsa::Ponerguardado(bool g) {
  llamadas.push_back(g ? "guardado" : "noguardado");
  guardado = g;
}
void Ventanafalsa::Ponertitulo(const std::u16string& t) {
  llamadas.push_back("titulo");
  titulo = t;
}
void Ventanafalsa::Ponerturno(std::int32_t t) {
  llamadas.push_back("turno");
  turno = t;
}
void Ventanafalsa::Cerrararchivos() {
  llamadas.push_back("Cerrararchivos");
  profesores.clear();
  asignaturas.clear();
}
void Ventanafalsa::Reiniciararbol() {
  llamadas.push_back("Reiniciararbol");
  indice.clear();
}
void Ventanafalsa::Limpiarentradas() { llamadas.push_back("Limpiarentradas"); }
void Ventanafalsa::Abrirturnoactual() {
  llamadas.push_back("Abrirturnoactual");
  indiceenabrir = prueba::Existe(tarvelo::Directoriodedatos() + tarvelo::kArchivoindice);
  // Thrown before any file is created or read, so profesores and asignaturas keep their earlier
  // contents.
  if (falloalabrir) throw tarvelo::Error{*falloalabrir, tarvelo::Error::Forma::cadena};
  std::string carpeta = tarvelo::Directoriodedatos();
  const tarvelo::Archivosdeturno& a = tarvelo::Archivosdelturno(turno);
  // Opening shift 1 of a set that holds only mat3.dat therefore leaves two empty record files
  // beside it.
  tarvelo::Creararchivoprotegido(carpeta + a.profesores);
  tarvelo::Creararchivoprotegido(carpeta + a.asignaturas);
  profesores = Leerbytes(carpeta + a.profesores);
  asignaturas = Leerbytes(carpeta + a.asignaturas);
}
void Ventanafalsa::Cargarindice() {
  llamadas.push_back("Cargarindice");
  indice = Leerbytes(tarvelo::Directoriodedatos() + tarvelo::kArchivoindice);
  // Goes through the setter so that the log shows "noguardado" after the reopen's "guardado".
  if (reconstruir) Ponerguardado(false);
}
void Ventanafalsa::Mostrarinicio() { llamadas.push_back("Mostrarinicio"); }

void Ventanafalsa::Detener(const std::u16string& texto) {
  llamadas.push_back("Detener");
  detenida = texto;
}

void Ventanafalsa::Cerrarsinborrar(const std::u16string& motivo) {
  llamadas.push_back("Cerrarsinborrar");
  cerrada = motivo;
}

std::optional<std::u16string> Ventanafalsa::Elegirarchivoparaguardar() {
  llamadas.push_back("Dialogoguardar");
  return Sacar(paraguardar);
}
std::optional<std::u16string> Ventanafalsa::Elegirarchivoparaabrir() {
  llamadas.push_back("Dialogoabrir");
  return Sacar(paraabrir);
}

}  // namespace prueba
