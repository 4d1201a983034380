#pragma once
// Opening a document or a web address with the program the user's desktop
// has chosen for it, and asking which program that is for a kind of file:
// never through a shell command line, and never holding the window while
// another program works. What the desktop answers comes later, from the
// event loop. Tests put a recorder in place of the desktop.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace plataforma {

// Runs when the desktop's opener has failed.
using Alfallar = std::function<void()>;
// Receives the desktop entry of the program named for a type, empty for none.
using Respuestadeprograma = std::function<void(const std::string& programa)>;

class Documentos {
 public:
  virtual ~Documentos() = default;
  // Hands a file (UTF-8 path, made absolute) to the desktop's opener and
  // returns at once. alfallar runs later, from the event loop and at most
  // once, when the opener cannot be started or ends in failure within
  // kVigilanciadelabridor; an opener still running then has handed the file
  // to a program that stays open and is the system's.
  virtual void Abrirdocumento(const std::string& ruta, Alfallar alfallar) = 0;
  // A web address ("https://..."); false when it was not handed over.
  virtual bool Abrirdireccion(const std::string& direccion) = 0;
  // Asks which program the desktop names for files of this MIME type and
  // returns at once; respuesta runs later, from the event loop and once,
  // with its desktop entry ("org.gnome.Evince.desktop"), empty when there is
  // none or the desktop cannot say within kVigilanciadelabridor.
  virtual void Programapredeterminado(const std::string& tipomime, Respuestadeprograma respuesta) = 0;
};

// The one in use: the desktop's until another is set.
Documentos& Documentosactuales();
// Sets it (not owned); nullptr goes back to the desktop's.
void Establecerdocumentos(Documentos* documentos);

// Shorthands through the one in use.
void Abrirdocumento(const std::string& ruta, Alfallar alfallar);
bool Abrirdireccion(const std::string& direccion);
void Programapredeterminado(const std::string& tipomime, Respuestadeprograma respuesta);

// How long the desktop's opener is watched, and its answer to which program
// opens a type awaited (ms). An opener needs seconds to fail on a busy or
// old machine before the program it names has done anything.
inline constexpr int kVigilanciadelabridor = 20000;

// The requests to the desktop still awaiting an answer are dropped: their
// callbacks never run, and nothing waits for the programs behind them. The
// program's end does the same.
void Abandonarpedidos();
// How many requests to the desktop await an answer.
int Pedidospendientes();

// The notice of a document command, shown over the window it is given.
using Avisodedocumento = std::function<void(QWidget* propietario)>;
// A question whose answer comes later: whether a program opens the document.
using Preguntadeprograma = std::function<void(std::function<void(bool)> respuesta)>;

// The one rule of every command that shows the user a document. The
// document is handed over at once; when the opener fails, alfallar tells
// where the document is. A notice goes to the command's window, or, when
// that one has closed meanwhile, to the outermost window of its chain of
// owners (the one that owns all the others: the main window), or is dropped
// when none is left.
void Mostrardocumento(QWidget* propietario, const std::string& ruta, Avisodedocumento alfallar);
// The help's form: the question first, then the document handed over. The
// answer chooses what an opener that fails tells: sinprograma when it named
// no program, else alfallar. An opener that succeeds tells nothing, even
// with no program named: the desktop found a way (a browser that reads PDF
// files), and a notice that no reader is installed would not be true. An
// unset question counts as a program named.
void Mostrardocumento(QWidget* propietario, const std::string& ruta, const Preguntadeprograma& pregunta,
                      Avisodedocumento sinprograma, Avisodedocumento alfallar);

// A file that comes with the running program (UTF-8 path): next to its
// executable, as the build folder has it, or else in the share folder of an
// installed program (<prefix>/share/tarvelo beside <prefix>/bin). In neither,
// the path next to the executable, so whoever opens it names that one.
std::string Archivodelprograma(const std::string& nombre);
// The same rule for an executable in the folder carpeta.
std::string Archivodelprogramaen(const std::string& carpeta, const std::string& nombre);
// Where an installed program keeps its files, from its executable's folder.
inline constexpr char kCarpetainstalada[] = "../share/tarvelo";

// For tests: notes every request and opens nothing; in use while it lives.
// It answers at once, inside the call.
class Documentosanotados final : public Documentos {
 public:
  Documentosanotados() { Establecerdocumentos(this); }
  ~Documentosanotados() override { Establecerdocumentos(nullptr); }
  void Abrirdocumento(const std::string& ruta, Alfallar alfallar) override {
    documentos.push_back(ruta);
    if (!resultado && alfallar) alfallar();
  }
  bool Abrirdireccion(const std::string& direccion) override {
    direcciones.push_back(direccion);
    return resultado;
  }
  void Programapredeterminado(const std::string& tipomime, Respuestadeprograma respuesta) override {
    tipos.push_back(tipomime);
    if (respuesta) respuesta(programa);
  }
  // A desktop anew: nothing recorded, this program named, this answer to opening.
  void Reiniciar(std::string nombrado, bool abre) {
    documentos.clear();
    direcciones.clear();
    tipos.clear();
    programa = std::move(nombrado);
    resultado = abre;
  }
  std::vector<std::string> documentos;
  std::vector<std::string> direcciones;
  std::vector<std::string> tipos;  // the MIME types asked about
  bool resultado = true;           // what every request to open answers
  std::string programa = "programa.desktop";  // what every question answers: a desktop that has one
};

}  // namespace plataforma
