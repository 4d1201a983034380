// tarvelo-interrupciones: the main window driven as a user would, to see
// that the tree a start shows always names what the record files hold,
// whatever moment a run was killed at or whatever write the disk refused.
// Everything happens in the data folder of the XDG folders it is given
// (scripts/interrupciones and scripts/discolleno make fresh ones).
//
//   trabajar SEMILLA  applies and deletes teachers and subjects of shifts 1
//                     and 2 at random, without end, until it is killed
//   verificar         one start, checked with the promises of data entry
//                     (tests/app/invariantes.h); prints what it found and
//                     ends with 0 when every promise holds
//   cortes N SEMILLA  N times: "trabajar", killed with SIGKILL after a random
//                     time, then "verificar"; prints the counts, ends with 0
//                     when no start broke a promise
//   llenar N          N steps of entries and deletions, each printed with
//                     the messages it showed and what the files then hold
//                     (for a data folder on a small, full file system)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "platform/aplicacion.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "platform/edicion.h"
#include "platform/excepciones.h"
#include "platform/listadesplegable.h"
#include "store/archivosdeturno.h"
#include "store/directorios.h"
#include "store/indice.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/app/invariantes.h"
#include "tests/support/carpetas.h"

namespace {

using plataforma::Respuesta;

std::string U8(const QString& s) { return s.toStdString(); }
std::string U8(const std::u16string& s) { return tarvelo::Utf16aUtf8(s); }

// A message on one line, its line breaks shown as " / ".
std::string Enunalinea(const std::u16string& texto) {
  std::string r;
  for (char c : U8(texto)) {
    if (c == '\n') {
      if (!r.ends_with(" / ")) r += " / ";
    } else {
      r += c;
    }
  }
  return r;
}

std::unique_ptr<TFEdit> Iniciar() {
  std::unique_ptr<TFEdit> f = Crearventanaprincipal({u"tarvelo"});
  f->Establecerprincipal(false);
  return f;
}

void Elegir(TFEdit& f, plataforma::Nodo* n) {
  f.TreeView1->SetSelected(n);
  f.TreeView1->Vaciarcambio();
}

std::vector<plataforma::Nodo*> Nodosdenivel(TFEdit& f, int nivel) {
  std::vector<plataforma::Nodo*> r;
  for (plataforma::Nodo* n : f.TreeView1->Nodos())
    if (n->Level() == nivel) r.push_back(n);
  return r;
}

const char* const kApellidos[] = {"Pérez", "Gómez", "Núñez", "Ruiz", "Abad", "Zapata", "Ibáñez", "Sosa"};
const char* const kNombres[] = {"Ana", "Luis", "Eva", "Rita", "Juan"};
const char* const kMaterias[] = {"Física", "Lengua", "Historia", "Arte", "Química", "Música"};

void Alta(TFEdit& f, int turno, const std::string& apellido, const std::string& nombre) {
  Elegir(f, Nodosdenivel(f, 0)[std::size_t(turno - 1)]);
  f.Edit6->SetText(QString::fromStdString(apellido));
  f.Edit7->SetText(QString::fromStdString(nombre));
  plataforma::Ejecutar(&f, [&] { f.Button1Click(nullptr); });
}

// A subject for the teacher (or beside the subject) of a node: two hours, at
// most one a day, free on the slots the generator gives.
void Asignatura(TFEdit& f, plataforma::Dialogosguionados& d, plataforma::Nodo* n, const std::string& nombre,
                int anio, char division, std::mt19937& azar) {
  Elegir(f, n);
  f.Edit1->SetText(QString::fromStdString(nombre));
  f.Edit2->SetText(QString::number(anio));
  f.Edit3->SetText(QString(QChar(division)));
  f.Edit4->SetText(QStringLiteral("2"));
  f.Edit5->SetText(QStringLiteral("1"));
  f.ComboBox1->setCurrentIndex(0);
  for (int k = 1; k <= tarvelo::kCeldas; ++k) f.CheckBox(k)->setChecked(azar() % 3 == 0);
  d.Responder(Respuesta::si);  // a stored subject of that name and group is changed
  plataforma::Ejecutar(&f, [&] { f.BtnAplicarClick(nullptr); });
}

void Baja(TFEdit& f, plataforma::Dialogosguionados& d, plataforma::Nodo* n) {
  Elegir(f, n);
  d.Responder(Respuesta::si);
  plataforma::Ejecutar(&f, [&] { f.Borrarelemento(); });
}

int Trabajar(unsigned semilla) {
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  std::mt19937 azar(semilla);
  auto uno = [&](std::size_t n) { return std::size_t(azar() % n); };
  for (;;) {
    const std::vector<plataforma::Nodo*> profesores = Nodosdenivel(*f, 1);
    const std::vector<plataforma::Nodo*> asignaturas = Nodosdenivel(*f, 2);
    const std::size_t que = profesores.size() > 12 ? 9 : uno(10);
    if (que < 3 || profesores.empty()) {
      Alta(*f, int(1 + uno(2)), kApellidos[uno(8)], kNombres[uno(5)]);
    } else if (que < 6) {
      Asignatura(*f, dialogos, profesores[uno(profesores.size())], kMaterias[uno(6)], int(1 + uno(5)),
                 char('A' + uno(3)), azar);
    } else if (que < 8 && !asignaturas.empty()) {
      Baja(*f, dialogos, asignaturas[uno(asignaturas.size())]);
    } else {
      Baja(*f, dialogos, profesores[uno(profesores.size())]);
    }
    dialogos.llamadas.clear();
    dialogos.respuestas.clear();
  }
}

std::string Datos() { return tarvelo::Verificardirectoriodedatos(tarvelo::Directoriodelfabricante()); }

int Temporales(const std::string& carpeta) {
  int n = 0;
  for (const std::string& nombre : prueba::Archivosde(carpeta)) n += tarvelo::Esnombretemporal(nombre);
  return n;
}

// Any message shown holds this text.
bool Dicho(const plataforma::Dialogosguionados& d, std::u16string_view texto) {
  for (const plataforma::Llamada& l : d.llamadas)
    if (l.cuadro.texto.find(texto) != std::u16string::npos) return true;
  return false;
}

// A start over the data folder, checked; prints one line
// "avisos=A temporales=T rotas=R" and then each broken promise.
int Verificar() {
  const std::string datos = Datos();
  const int temporales = Temporales(datos);
  const prueba::Fotografia antes = prueba::Fotografiar(datos);
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  int avisos = 0;
  for (const plataforma::Llamada& l : dialogos.llamadas)
    avisos += l.cuadro.texto.find(u"indice.dat") != std::u16string::npos;
  std::vector<std::string> rotas = prueba::Invariantes(*f, antes, antes);
  // A disk that refuses the rebuilt index keeps the old file: the start said so.
  const bool dicho = Dicho(dialogos, u"No se pudo guardar el índice");
  std::erase_if(rotas, [&](const std::string& r) { return dicho && r == "indice.dat no es el arbol"; });
  std::printf("avisos=%d temporales=%d rotas=%zu quedan=%d\n", avisos, temporales, rotas.size(),
              Temporales(datos));
  for (const plataforma::Llamada& l : dialogos.llamadas)
    std::printf("  mensaje: %s\n", Enunalinea(l.cuadro.texto).c_str());
  if (dicho) std::printf("  (el índice reconstruido no se pudo guardar, y se dijo)\n");
  for (const std::string& r : rotas) std::printf("  ROTA: %s\n", r.c_str());
  std::fflush(stdout);
  return rotas.empty() ? 0 : 2;
}

// Runs this program with the arguments; with `salida` its output is read
// into it. Gives the child's pid (output read: after it ended, its status).
pid_t Lanzar(const std::vector<std::string>& argumentos, std::string* salida, int* estado) {
  int tubo[2] = {-1, -1};
  if (salida && pipe(tubo) != 0) return -1;
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (salida) {
      dup2(tubo[1], STDOUT_FILENO);
      close(tubo[0]);
      close(tubo[1]);
    }
    std::vector<char*> argv;
    std::string yo = "/proc/self/exe";
    argv.push_back(yo.data());
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  if (!salida) return hijo;
  close(tubo[1]);
  char bufer[4096];
  for (ssize_t n; (n = read(tubo[0], bufer, sizeof bufer)) > 0;) salida->append(bufer, std::size_t(n));
  close(tubo[0]);
  waitpid(hijo, estado, 0);
  return hijo;
}

int Cortes(int veces, unsigned semilla) {
  std::mt19937 azar(semilla);
  int conaviso = 0, contemporales = 0, temporales = 0, quedan = 0, rotas = 0;
  for (int i = 1; i <= veces; ++i) {
    const pid_t trabajo = Lanzar({"trabajar", std::to_string(semilla * 1000u + unsigned(i))}, nullptr, nullptr);
    const int espera = int(30 + azar() % 1500);  // ms: during the start too, now and then
    std::this_thread::sleep_for(std::chrono::milliseconds(espera));
    kill(trabajo, SIGKILL);
    int estado = 0;
    waitpid(trabajo, &estado, 0);
    std::string salida;
    Lanzar({"verificar"}, &salida, &estado);
    const bool bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    int a = 0, t = 0, r = 0, q = 0;
    std::sscanf(salida.c_str(), "avisos=%d temporales=%d rotas=%d quedan=%d", &a, &t, &r, &q);
    conaviso += a > 0;
    contemporales += t > 0;
    temporales += t;
    quedan += q;
    rotas += !bien;
    std::printf("corte %d a los %d ms: %s", i, espera, salida.c_str());
    if (!bien) std::printf("  (el inicio terminó con %d)\n", estado);
    std::fflush(stdout);
  }
  std::printf(
      "\n%d cortes con SIGKILL; inicios que reconstruyeron el árbol: %d; inicios que hallaron "
      "temporales: %d (%d archivos; quedaron %d); inicios con el árbol distinto de los "
      "archivos u otra promesa rota: %d\n",
      veces, conaviso, contemporales, temporales, quedan, rotas);
  return rotas == 0 && quedan == 0 ? 0 : 1;
}

// The number of the live teacher with this label in the shift's file, 0 when none.
std::int32_t Profesorguardado(const std::string& datos, int turno, const std::u16string& etiqueta) {
  const std::vector<unsigned char> b = prueba::Leerbytes(datos + tarvelo::Archivosdelturno(turno).profesores);
  for (std::size_t k = 0; k + sizeof(tarvelo::Profesor) <= b.size(); k += sizeof(tarvelo::Profesor)) {
    tarvelo::Profesor p;
    std::memcpy(&p, b.data() + k, sizeof p);
    if (p.numero != 0 && tarvelo::Etiquetadeprofesor(p) == etiqueta) return p.numero;
  }
  return 0;
}

// A live subject of that teacher and name is in the shift's file.
bool Asignaturaguardada(const std::string& datos, int turno, std::int32_t profesor, const std::u16string& nombre) {
  const std::vector<unsigned char> b = prueba::Leerbytes(datos + tarvelo::Archivosdelturno(turno).asignaturas);
  for (std::size_t k = 0; k + sizeof(tarvelo::Asignatura) <= b.size(); k += sizeof(tarvelo::Asignatura)) {
    tarvelo::Asignatura a;
    std::memcpy(&a, b.data() + k, sizeof a);
    if (a.numero != 0 && a.profesor == profesor && tarvelo::Textodecampo(a.nombre) == nombre) return true;
  }
  return false;
}

// Steps of a school being entered and pruned: a teacher with a subject, and
// every sixth step the first teacher deleted. Each is printed with its
// messages and whether the index file holds the tree afterwards. A step is
// wrong when something was not stored (or not deleted) and no message said
// so, or when the index file falls behind the tree and no message says that.
int Llenar(int pasos) {
  const std::string datos = Datos();
  plataforma::Dialogosguionados dialogos;
  std::unique_ptr<TFEdit> f = Iniciar();
  std::mt19937 azar(27);
  int mal = 0;
  bool avisado = false;  // the index file was told to be behind the tree
  for (int k = 1; k <= pasos; ++k) {
    dialogos.llamadas.clear();
    dialogos.respuestas.clear();
    const int turno = 1 + k % 2;
    const std::string apellido = std::string(kApellidos[k % 8]) + " " + std::to_string(k);
    const std::u16string etiqueta = tarvelo::Utf8aUtf16(apellido) + u", " + tarvelo::Utf8aUtf16(kNombres[k % 5]);
    std::string paso;
    if (k % 6 == 0 && !Nodosdenivel(*f, 1).empty()) {
      plataforma::Nodo* n = Nodosdenivel(*f, 1).front();
      paso = "baja de " + U8(n->Text());
      const std::u16string quien = n->Text().toStdU16String();
      const int t = f->TreeView1->indexOfTopLevelItem(n->Parent()) + 1;
      Baja(*f, dialogos, n);
      if (Profesorguardado(datos, t, quien) != 0 && !Dicho(dialogos, u"impide eliminar"))
        ++mal, paso += " [MAL: sigue guardado y nadie lo dijo]";
    } else {
      paso = "alta de " + U8(etiqueta) + " en el turno " + std::to_string(turno);
      Alta(*f, turno, apellido, kNombres[k % 5]);
      const std::int32_t numero = Profesorguardado(datos, turno, etiqueta);
      if (numero == 0 && !Dicho(dialogos, u"Este profesor no se guardará"))
        ++mal, paso += " [MAL: no se guardó y nadie lo dijo]";
      for (plataforma::Nodo* n : Nodosdenivel(*f, 1)) {
        if (n->Text().toStdU16String() != etiqueta) continue;
        const std::u16string materia = tarvelo::Utf8aUtf16(kMaterias[k % 6]);
        paso += " con " + U8(materia);
        Asignatura(*f, dialogos, n, kMaterias[k % 6], 1 + k % 5, char('A' + k % 3), azar);
        if (!Asignaturaguardada(datos, turno, numero, materia) &&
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
    std::printf("paso %d: %s; índice %s\n", k, paso.c_str(), indice ? "al día" : "sin guardar");
    for (const plataforma::Llamada& l : dialogos.llamadas)
      std::printf("  mensaje: %s\n", Enunalinea(l.cuadro.texto).c_str());
  }
  std::printf("\n%d pasos; pasos cuyo resultado nadie dijo: %d\n", pasos, mal);
  std::fflush(stdout);
  return mal == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string modo = argc > 1 ? argv[1] : "";
  const auto numero = [&](int i, long predeterminado) { return argc > i ? std::atol(argv[i]) : predeterminado; };
  if (modo == "cortes") return Cortes(int(numero(2, 100)), unsigned(numero(3, 1)));
  if (modo != "trabajar" && modo != "verificar" && modo != "llenar") {
    std::fprintf(stderr, "uso: %s trabajar SEMILLA | verificar | cortes N [SEMILLA] | llenar N\n", argv[0]);
    return 64;
  }
  plataforma::Aplicacion aplicacion(argc, argv);
  Prepararaplicacion(aplicacion);
  if (modo == "trabajar") return Trabajar(unsigned(numero(2, 1)));
  if (modo == "llenar") return Llenar(int(numero(2, 240)));
  return Verificar();
}
