// tarvelo-interrupciones: the main window driven as a user would, killed in
// the middle of what it does, to see that the next start always shows the
// data exactly as they were before the action or exactly as the action
// leaves them, and that every start keeps the promises of data entry
// (tests/app/invariantes.h). A kill (tests/support/cortes.h) ends the
// process and keeps the kernel's cache; a power cut, which keeps only what
// was made durable, is the check "apagones" (tests/app/apagones.h).
//
// Checks (each makes its own temporary folders, and ends with 0 when every
// start held):
//   cadallamada [ESCENARIO...]  each scenario of tests/app/acciones.cpp (all
//                    when none is named): its action killed at each of its
//                    file-changing system calls in turn (durable/sistema.h),
//                    every start after a kill held against the start before
//                    the action and the start after it
//   fallos [ESCENARIO...]  each swap of the working set among the scenarios
//                    (all when none is named): its action with each of its
//                    file-changing calls failing in turn (EIO), then a
//                    change, "Guardar" and a start (tests/app/fallos.h)
//   miradasfallidas [ESCENARIO...]  the same with each look at the data
//                    folder failing instead; "inicio": a start's looks
//                    (tests/app/fallos.h)
//   apagones [ESCENARIO...]  the same scenarios' actions recorded whole, and
//                    every state a power cut after any of their calls may
//                    leave (tests/app/apagones.h) started and held the same way
//   cortes N SEMILLA  N times: a run of random actions killed with SIGKILL
//                    after a random time, the start after it held against
//                    the start before the action it was in and the start
//                    after that action, done again whole from a copy
// Over the data folder of the XDG folders it is given (scripts/discolleno):
//   verificar         one start, checked; prints what it found
//   llenar N          N steps of entries and deletions, each printed with
//                    the messages it showed, whether the index file holds the
//                    tree and whether the tree shows what the files hold
// Steps the checks run in processes of their own (environment: the XDG
// folders, TARVELO_CONJUNTOS the set files' folder, TARVELO_ORDENADA the
// record files each timetable was made for, TARVELO_INSTANTANEAS where a
// random run leaves the folders before each action):
//   preparar ESCENARIO, accion N LINEA [GRABACION [ESCENARIO]] (GRABACION may
//   be empty; ESCENARIO: its calls that fail on purpose fail), fallar N LINEA, estado,
//   trabajar SEMILLA
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "durable/diario.h"
#include "durable/identidad.h"
#include "durable/intercambio.h"
#include "durable/reemplazo.h"
#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/coincidencia.h"
#include "app/principal.h"
#include "platform/aplicacion.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "store/archivosdeturno.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "tests/app/acciones.h"
#include "tests/app/apagones.h"
#include "tests/app/corridas.h"
#include "tests/app/estado.h"
#include "tests/app/fallas.h"
#include "tests/app/fallos.h"
#include "tests/app/invariantes.h"
#include "tests/app/preparacion.h"
#include "tests/support/carpetas.h"
#include "tests/support/cortes.h"
#include "tests/support/grabacion.h"

namespace {

namespace fs = std::filesystem;
using prueba::Conjuntos;
using prueba::Copiar;
using prueba::Copiarraiz;
using prueba::Correr;
using prueba::Datos;
using prueba::Diferencia;
using prueba::Fotografia;
using prueba::Guardarordenada;
using prueba::Iniciar;
using prueba::Inicio;
using prueba::Iniciode;
using prueba::Lanzar;
using prueba::Leerordenada;
using prueba::Nuevaraiz;
using prueba::Raiz;
using prueba::Salida;
using prueba::Salir;
using prueba::Variable;

// Any message shown holds this text.
bool Dicho(const plataforma::Dialogosguionados& d, std::u16string_view texto) {
  for (const plataforma::Llamada& l : d.llamadas)
    if (l.cuadro.texto.find(texto) != std::u16string::npos) return true;
  return false;
}

// --- Steps run in processes of their own ------------------------------------

int Preparar(const std::string& nombre) {
  for (const prueba::Escenario& e : prueba::Escenarios()) {
    if (e.nombre != nombre) continue;
    plataforma::Dialogosguionados dialogos;
    std::unique_ptr<TFEdit> f = Iniciar();
    Fotografia ordenada;
    for (const std::string& paso : e.preparacion) prueba::Hacer(*f, dialogos, paso, Conjuntos(), ordenada);
    Guardarordenada(ordenada);
    Salir(0);
  }
  std::fprintf(stderr, "no hay un escenario %s\n", nombre.c_str());
  return 64;
}

// What a scenario's action with its faults must have done, done whole: each
// way it did not, as "ROTA: ...".
std::vector<std::string> Promesasdeescenario(const prueba::Escenario& e, const plataforma::Dialogosguionados& d) {
  std::vector<std::string> rotas;
  if (prueba::Fallashechas() < e.fallas.size())
    rotas.push_back("fallaron " + std::to_string(prueba::Fallashechas()) + " de sus " +
                    std::to_string(e.fallas.size()) + " llamadas");
  if (e.detiene) {
    if (!Dicho(d, u"no se pudo terminar ni deshacer")) rotas.push_back("la ventana no dijo que no pudo deshacerlo");
    if (!prueba::Existe(Datos() + tarvelo::kMarcadeintercambio)) rotas.push_back("la marca no quedo");
  }
  // A journal left in the data folder is of the set there: a swap takes
  // its set's along, and one left beside another set is a swap gone wrong.
  if (prueba::Existe(Datos() + tarvelo::kArchivodiario) && !prueba::Existe(Datos() + tarvelo::kMarcadeintercambio)) {
    const std::vector<unsigned char> bytes = prueba::Leerbytes(Datos() + tarvelo::kArchivodiario);
    const auto diario = tarvelo::Decodificardiario({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    const tarvelo::Identidad conjunto = tarvelo::Leeridentidad(Datos());
    if (diario && (!conjunto.Hay() || conjunto.valor != diario->transaccion.identidad))
      rotas.push_back("quedo el diario de otro conjunto en la carpeta de datos");
  }
  return rotas;
}

// The action, killed right before its n-th file-changing call (n = 0: done
// whole); every call's name is written to the output as it is made. With
// `grabacion`, the data and set files' folders as the start left them and
// every call with what it did are recorded into that file, for the
// power-cut model (tests/support/grabacion.h). With `escenario`, its calls
// that fail on purpose fail, and what it promises, done whole, is checked.
int Accion(int n, const std::string& linea, const std::string& grabacion, const std::string& escenario) {
  const prueba::Escenario* e = escenario.empty() ? nullptr : prueba::Buscarescenario(escenario);
  if (!escenario.empty() && !e) {
    std::fprintf(stderr, "no hay un escenario %s\n", escenario.c_str());
    return 64;
  }
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  Fotografia ordenada = Leerordenada();
  std::fflush(stdout);
  if (!grabacion.empty())
    prueba::apagon::Empezargrabacion(fs::path(Variable("XDG_DATA_HOME")).parent_path().string(),
                                     {"datos", "conjuntos"});
  // Before the kill's watcher: a call made to fail is still counted there.
  if (e) prueba::Fallarenorden(e->fallas, Datos());
  prueba::Armarcorte(n, STDOUT_FILENO);
  prueba::Hacer(*f, dialogos, linea, Conjuntos(), ordenada);
  prueba::Armarcorte(0, -1);
  if (!grabacion.empty() && !prueba::apagon::Terminargrabacion(grabacion)) Salir(2);
  Guardarordenada(ordenada);
  if (e)
    for (const std::string& r : Promesasdeescenario(*e, dialogos)) std::printf("ROTA: %s\n", r.c_str());
  std::printf("hecho\n");
  Salir(0);
}

// One start: its state (tests/app/estado.h), then each broken promise as
// "ROTA: ..." (a start that stops is one). An untitled start has saved
// nothing: the set must count as changed as soon as a record file holds
// records.
int Estado() {
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f;
  try {
    f = Iniciar();
  } catch (const tarvelo::Error& e) {
    // A start that stops: what it would tell the user.
    std::printf("ROTA: el inicio se detuvo: %s\n", prueba::Enunalinea(e.Texto()).c_str());
    Salir(0);
  }
  for (const std::string& l : prueba::Estadodelinicio(*f, dialogos, Conjuntos())) std::printf("%s\n", l.c_str());
  std::vector<std::string> rotas = prueba::Invariantes(*f, Fotografia{}, Leerordenada());
  // A disk that refuses the rebuilt index keeps the old file: the start said so.
  const bool dicho = Dicho(dialogos, u"No se pudo guardar el índice");
  std::erase_if(rotas, [&](const std::string& r) { return dicho && r == "indice.dat no es el arbol"; });
  for (const std::string& r : rotas) std::printf("ROTA: %s\n", r.c_str());
  Salir(0);
}

// Random actions without end, each after the folders it starts from were
// left whole in a numbered copy (data, set files, the timetables' records
// and the action's line), until the run is killed.
int Trabajar(unsigned semilla) {
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  std::mt19937 azar(semilla);
  Fotografia ordenada = Leerordenada();
  const std::string instantaneas = Variable("TARVELO_INSTANTANEAS");
  const fs::path raiz = fs::path(Variable("XDG_DATA_HOME")).parent_path();
  for (int k = 1;; ++k) {
    const std::string linea = prueba::Accionalazar(*f, azar, k, Conjuntos());
    // The copy is whole before it is named as the last one.
    const std::string copia = instantaneas + "/" + std::to_string(semilla) + "-" + std::to_string(k);
    for (const char* c : {"datos", "conjuntos"}) Copiar((raiz / c).string(), copia + "/" + c);
    fs::create_directories(copia + "/ordenada");
    for (const auto& [nombre, bytes] : ordenada) prueba::Escribirbytes(copia + "/ordenada/" + nombre, bytes);
    { std::ofstream(copia + "/accion") << linea; }
    prueba::Escribirtexto(instantaneas + "/.ultimo", fs::path(copia).filename().string());
    fs::rename(instantaneas + "/.ultimo", instantaneas + "/ultimo");
    dialogos.llamadas.clear();
    prueba::Hacer(*f, dialogos, linea, Conjuntos(), ordenada);
    Guardarordenada(ordenada);
  }
}

// --- The checks -------------------------------------------------------------

int Cadallamada(std::vector<std::string> nombres) {
  if (nombres.empty())
    for (const prueba::Escenario& e : prueba::Escenarios()) nombres.push_back(e.nombre);
  int malos = 0;
  for (const std::string& nombre : nombres) {
    const prueba::Escenario* e = prueba::Buscarescenario(nombre);
    if (!e) {
      std::printf("no hay un escenario %s\n", nombre.c_str());
      ++malos;
      continue;
    }
    const prueba::Preparacion p = prueba::Prepararescenario(*e);
    if (!p.lista) {
      ++malos;
      continue;
    }
    int rotas = p.rotas, enantes = 0, endespues = 0;
    for (std::size_t n = 1; n <= p.llamadas.size(); ++n) {
      Copiarraiz(p.preparado.ruta, p.trabajo);
      const Salida corte = Correr(p.trabajo, {"accion", std::to_string(n), e->accion, "", e->nombre});
      const Inicio inicio = Iniciode(p.trabajo);
      enantes += inicio.estado == p.antes.estado;
      endespues += inicio.estado == p.despues.estado;
      std::string fallo = prueba::Fallodelinicio(inicio, p.antes, p.despues, false, p.pasos);
      if (!corte.Muerto()) fallo = "no murio" + (fallo.empty() ? "" : "; " + fallo);
      if (fallo.empty()) continue;
      ++rotas;
      std::printf("  muerto en la llamada %zu (%s): %s\n", n, p.llamadas[n - 1].c_str(), fallo.c_str());
    }
    std::printf("%s: %zu llamadas cortadas; inicios iguales al de antes: %d, al de despues: %d; rotos: %d\n",
                nombre.c_str(), p.llamadas.size(), enantes, endespues, rotas);
    std::fflush(stdout);
    malos += rotas > 0;
    fs::remove_all(p.raiz);
  }
  return malos == 0 ? 0 : 1;
}

int Cortes(int veces, unsigned semilla) {
  std::mt19937 azar(semilla);
  const std::string raiz = Nuevaraiz();
  const Raiz trabajo{raiz + "/trabajo"}, antes{raiz + "/antes"}, despues{raiz + "/despues"};
  const std::string instantaneas = raiz + "/instantaneas";
  trabajo.Crear();
  fs::create_directories(instantaneas);
  int comoantes = 0, comodespues = 0, rotos = 0;
  for (int i = 1; i <= veces; ++i) {
    const pid_t hijo =
        Lanzar(trabajo, {"trabajar", std::to_string(semilla * 1000u + unsigned(i))}, nullptr, instantaneas);
    const int espera = int(30 + azar() % 1500);  // ms: during the start too, now and then
    std::this_thread::sleep_for(std::chrono::milliseconds(espera));
    kill(hijo, SIGKILL);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    std::string ultima;
    if (std::ifstream u{instantaneas + "/ultimo"}) std::getline(u, ultima);
    std::string linea;
    if (!ultima.empty()) std::getline(std::ifstream(instantaneas + "/" + ultima + "/accion"), linea);
    // The start before that action, after its first steps when it has
    // several, and after it, each from the copy.
    Inicio a, d;
    std::vector<Inicio> m;
    if (!ultima.empty()) {
      Copiarraiz(instantaneas + "/" + ultima, antes);
      a = Iniciode(antes);
      for (const std::string& paso : prueba::Pasosdeaccion(linea)) {
        Copiarraiz(instantaneas + "/" + ultima, despues);
        Iniciode(despues);
        Correr(despues, {"accion", "0", paso});
        m.push_back(Iniciode(despues));
      }
      Copiarraiz(instantaneas + "/" + ultima, despues);
      Iniciode(despues);
      Correr(despues, {"accion", "0", linea});
      d = Iniciode(despues);
    }
    // The start after the kill, held with the timetables' records of the
    // copy it is found equal to.
    bool comoa = false, comom = false, comod = false;
    Inicio w;
    if (ultima.empty()) {
      w = Iniciode(trabajo);
    } else {
      Copiar(antes.ruta + "/ordenada", trabajo.ruta + "/ordenada");
      w = Iniciode(trabajo);
      comoa = w.estado == a.estado;
      // The first steps change no timetable: the records of the copy before hold.
      for (const Inicio& paso : m) comom = comom || (!comoa && w.estado == paso.estado);
      if (!comoa && !comom) {
        Copiar(despues.ruta + "/ordenada", trabajo.ruta + "/ordenada");
        w = Iniciode(trabajo);
        comod = w.estado == d.estado;
      }
    }
    comoantes += comoa;
    comodespues += comod;
    const std::string ajeno = ultima.empty() ? "" : prueba::Nombreajeno(w, a, d);
    const bool bien = w.bien && w.rotas.empty() && ajeno.empty() && (ultima.empty() || comoa || comom || comod);
    rotos += !bien;
    std::printf("corte %d a los %d ms, en \"%s\": %s\n", i, espera, linea.c_str(),
                !bien            ? "ROTO"
                : ultima.empty() ? "antes de la primera accion"
                : comoa          ? "como antes"
                : comom          ? "como tras sus primeros pasos"
                                 : "como despues");
    for (const std::string& r : w.rotas) std::printf("  %s\n", r.c_str());
    if (!ajeno.empty()) std::printf("  %s\n", ajeno.c_str());
    if (!ultima.empty() && !comoa && !comom && !comod)
      std::printf("  ni el antes ni el despues:%s\n", Diferencia(a.estado, w.estado).c_str());
    std::fflush(stdout);
    for (const auto& e : fs::directory_iterator(instantaneas))
      if (e.path().filename() != "ultimo" && e.path().filename() != ultima) fs::remove_all(e.path());
  }
  std::printf("\n%d cortes con SIGKILL; inicios como antes de la accion: %d, como despues: %d; rotos: %d\n", veces,
              comoantes, comodespues, rotos);
  fs::remove_all(raiz);
  return rotos == 0 ? 0 : 1;
}

// --- Over the given XDG folders (scripts/discolleno) -------------------------

int Temporales(const std::string& carpeta) {
  int n = 0;
  for (const std::string& nombre : prueba::Archivosde(carpeta)) n += tarvelo::Esnombretemporal(nombre);
  return n;
}

// A start over the data folder, checked; prints one line
// "avisos=A temporales=T rotas=R" and then each broken promise.
int Verificar() {
  const std::string datos = Datos();
  const int temporales = Temporales(datos);
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  int avisos = 0;
  for (const plataforma::Llamada& l : dialogos.llamadas)
    avisos += l.cuadro.texto.find(u"indice.dat") != std::u16string::npos;
  // An untitled start saved nothing; no timetable is expected to be there.
  std::vector<std::string> rotas = prueba::Invariantes(*f, Fotografia{}, Fotografia{});
  const bool dicho = Dicho(dialogos, u"No se pudo guardar el índice");
  std::erase_if(rotas, [&](const std::string& r) { return dicho && r == "indice.dat no es el arbol"; });
  std::printf("avisos=%d temporales=%d rotas=%zu quedan=%d\n", avisos, temporales, rotas.size(), Temporales(datos));
  for (const plataforma::Llamada& l : dialogos.llamadas)
    std::printf("  mensaje: %s\n", prueba::Enunalinea(l.cuadro.texto).c_str());
  if (dicho) std::printf("  (el índice reconstruido no se pudo guardar, y se dijo)\n");
  for (const std::string& r : rotas) std::printf("  ROTA: %s\n", r.c_str());
  std::fflush(stdout);
  return rotas.empty() ? 0 : 2;
}

std::u16string U16(const std::string& s) { return tarvelo::Utf8aUtf16(s); }

// The live teacher with this label in the shift's file: his number, 0 when none.
std::int32_t Profesorguardado(const std::string& datos, int turno, const std::u16string& etiqueta) {
  const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(datos);
  for (const tarvelo::Profesor& p : r[std::size_t(turno - 1)].profesores)
    if (tarvelo::Profesorguardado(p) && tarvelo::Etiquetadeprofesor(p) == etiqueta) return p.numero;
  return 0;
}

// A live subject of that teacher and name is in the shift's file.
bool Asignaturaguardada(const std::string& datos, int turno, std::int32_t profesor, const std::u16string& nombre) {
  const tarvelo::Registrosdelacarpeta r = tarvelo::Leerregistros(datos);
  for (const tarvelo::Asignatura& a : r[std::size_t(turno - 1)].asignaturas)
    if (tarvelo::Asignaturaguardada(a) && a.profesor == profesor && tarvelo::Textodecampo(a.nombre) == nombre)
      return true;
  return false;
}

// Steps of a school being entered and pruned: a teacher with a subject, and
// every sixth step the first teacher deleted. Each is printed with its
// messages, whether the index file holds the tree and whether the tree shows
// what the record files hold. A step is wrong when something was not stored
// (or not deleted) and no message said so, when the index file falls behind
// the tree and no message says that, or when the tree shows other than the
// files hold.
int Llenar(int pasos) {
  static const char* const kApellidos[] = {"Pérez", "Gómez", "Núñez", "Ruiz", "Abad", "Zapata", "Ibáñez", "Sosa"};
  static const char* const kNombres[] = {"Ana", "Luis", "Eva", "Rita", "Juan"};
  static const char* const kMaterias[] = {"Física", "Lengua", "Historia", "Arte", "Química", "Música"};
  const std::string datos = Datos();
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  std::mt19937 azar(27);
  Fotografia ordenada;
  int mal = 0;
  bool avisado = false;  // the index file was told to be behind the tree
  const auto hacer = [&](const std::string& linea) { prueba::Hacer(*f, dialogos, linea, "", ordenada); };
  for (int k = 1; k <= pasos; ++k) {
    dialogos.llamadas.clear();
    const int turno = 1 + k % 2;
    const std::string apellido = std::string(kApellidos[k % 8]) + " " + std::to_string(k);
    const std::string etiqueta = apellido + ", " + kNombres[k % 5];
    plataforma::Nodo* primero = nullptr;
    for (plataforma::Nodo* n : f->TreeView1->Nodos())
      if (!primero && n->Level() == 1) primero = n;
    std::string paso;
    if (k % 6 == 0 && primero) {
      const std::u16string quien = primero->Text().toStdU16String();
      const int t = f->TreeView1->indexOfTopLevelItem(primero->Parent()) + 1;
      paso = "baja de " + primero->Text().toStdString();
      hacer("baja\t" + prueba::Rutadenodo(primero));
      if (Profesorguardado(datos, t, quien) != 0 && !Dicho(dialogos, u"impide eliminar"))
        ++mal, paso += " [MAL: sigue guardado y nadie lo dijo]";
    } else {
      paso = "alta de " + etiqueta + " en el turno " + std::to_string(turno);
      hacer("profesor\t" + std::to_string(turno) + "\t" + apellido + "\t" + kNombres[k % 5]);
      const std::int32_t numero = Profesorguardado(datos, turno, U16(etiqueta));
      if (numero == 0 && !Dicho(dialogos, u"Este profesor no se guardará"))
        ++mal, paso += " [MAL: no se guardó y nadie lo dijo]";
      if (numero != 0) {
        const std::string materia = kMaterias[k % 6];
        paso += " con " + materia;
        std::string casillas(tarvelo::kCeldas, '0');
        for (char& c : casillas) c = azar() % 3 == 0 ? '1' : '0';
        hacer("asignatura\t" + std::string(turno == 1 ? "1 - Turno mañana" : "2 - Turno tarde") + " > " + etiqueta +
              "\t" + materia + "\t" + std::to_string(1 + k % 5) + "\t" + std::string(1, char('A' + k % 3)) + "\t" +
              casillas);
        if (!Asignaturaguardada(datos, turno, numero, U16(materia)) &&
            !Dicho(dialogos, u"Esta asignatura no se guardará"))
          ++mal, paso += " [MAL: la asignatura no se guardó y nadie lo dijo]";
      }
    }
    bool indice = false;
    try {
      indice = tarvelo::Leerarchivodeindice(datos + tarvelo::kArchivoindice).lineas ==
               tarvelo::Lineasdelarbol(*f->TreeView1);
    } catch (...) {
    }
    // Once told, the file stays behind the tree until a later save holds.
    if (!indice && !avisado && !Dicho(dialogos, u"No se pudo guardar el índice"))
      ++mal, paso += " [MAL: el índice no guarda el árbol y nadie lo dijo]";
    avisado = !indice;
    // The tree the window shows names what the record files hold, line for line.
    const bool muestra =
        tarvelo::Indicecoincide(tarvelo::Lineasdelarbol(*f->TreeView1), tarvelo::Leerregistros(datos));
    if (!muestra) ++mal, paso += " [MAL: el árbol no muestra lo que guardan los archivos]";
    std::printf("paso %d: %s; índice %s; árbol %s\n", k, paso.c_str(), indice ? "al día" : "sin guardar",
                muestra ? "igual a los archivos" : "DISTINTO de los archivos");
    for (const plataforma::Llamada& l : dialogos.llamadas)
      std::printf("  mensaje: %s\n", prueba::Enunalinea(l.cuadro.texto).c_str());
  }
  std::printf("\n%d pasos; pasos cuyo resultado nadie dijo o cuyo árbol no muestra los archivos: %d\n", pasos, mal);
  std::fflush(stdout);
  return mal == 0 ? 0 : 1;
}

}  // namespace

// A check that starts the program over many folders: the application object
// made once, in folders of the check's own, so that each start is a fork of
// this process (corridas.h, Iniciosenproceso).
int Comprobacion(int argc, char** argv, int (*comprobar)(std::vector<std::string>)) {
  const std::string propia = prueba::Nuevaraiz();
  if (propia.empty()) {
    std::printf("no se pudo crear una carpeta temporal\n");
    return 1;
  }
  const prueba::Raiz raiz{propia};
  raiz.Crear();
  for (const std::string& v : raiz.Entorno()) putenv(strdup(v.c_str()));
  int resultado;
  {
    plataforma::Aplicacion aplicacion(argc, argv);
    Prepararaplicacion(aplicacion);
    // One start here, over the empty folders of the check's own, does once
    // what every start would do anew in its fork: the fonts matched, the
    // styles and icons made, the libraries' symbols bound.
    {
      plataforma::Dialogosguionados dialogos;
      Iniciar().reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prueba::Iniciosenproceso(Estado);
    resultado = comprobar(std::vector<std::string>(argv + 2, argv + argc));
  }
  fs::remove_all(propia);
  return resultado;
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string modo = argc > 1 ? argv[1] : "";
  const auto numero = [&](int i, long predeterminado) { return argc > i ? std::atol(argv[i]) : predeterminado; };
  if (modo == "cortes") return Cortes(int(numero(2, 100)), unsigned(numero(3, 1)));
  if (modo == "cadallamada") return Comprobacion(argc, argv, Cadallamada);
  if (modo == "fallos") return Comprobacion(argc, argv, prueba::Fallos);
  if (modo == "miradasfallidas") return Comprobacion(argc, argv, prueba::Fallosdemiradas);
  if (modo == "apagones") return Comprobacion(argc, argv, prueba::Apagones);
  const bool conarg = modo == "preparar" || modo == "trabajar" || modo == "llenar" || modo == "miradas";
  const bool paso = modo == "accion" || modo == "fallar" || modo == "fallarmirada" || modo == "iniciarfallando";
  if ((conarg && argc < 3) || (paso && argc < 4) || (!conarg && !paso && modo != "estado" && modo != "verificar")) {
    std::fprintf(stderr,
                 "uso: %s cadallamada [ESCENARIO...] | fallos [ESCENARIO...] | miradasfallidas [ESCENARIO...] |"
                 " apagones [ESCENARIO...] | cortes N [SEMILLA] | verificar | llenar N\n"
                 "     (y sus pasos: preparar ESCENARIO | accion N LINEA [GRABACION [ESCENARIO]] |"
                 " fallar N LINEA [CODIGO] | fallarmirada N LINEA [CODIGO] | miradas LINEA |"
                 " iniciarfallando N CODIGO | estado | trabajar SEMILLA)\n",
                 argv[0]);
    return 64;
  }
  plataforma::Aplicacion aplicacion(argc, argv);
  Prepararaplicacion(aplicacion);
  if (modo == "preparar") return Preparar(argv[2]);
  if (modo == "accion") return Accion(int(numero(2, 0)), argv[3], argc > 4 ? argv[4] : "", argc > 5 ? argv[5] : "");
  if (modo == "fallar") return prueba::Fallar(int(numero(2, 0)), argv[3], int(numero(4, EIO)));
  if (modo == "fallarmirada") return prueba::Fallar(int(numero(2, 0)), argv[3], int(numero(4, EIO)), true);
  if (modo == "miradas") return prueba::Miradas(argv[2]);
  if (modo == "iniciarfallando") return prueba::Iniciarfallando(int(numero(2, 0)), int(numero(3, EIO)));
  if (modo == "estado") return Estado();
  if (modo == "trabajar") return Trabajar(unsigned(numero(2, 1)));
  if (modo == "llenar") return Llenar(int(numero(2, 240)));
  return Verificar();
}
