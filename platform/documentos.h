#pragma once
// Opening a document or a web address with the program the user's desktop
// has chosen for it, and asking which program that is for a kind of file:
// never through a shell command line. Tests put a recorder in place of the
// desktop.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plataforma {

class Documentos {
 public:
  virtual ~Documentos() = default;
  // A file by its UTF-8 path (made absolute); false when the desktop could
  // not hand it to a program: its opener ended in failure within a short
  // moment (kMomentodelabridor). A program that stays open is not waited for.
  virtual bool Abrirdocumento(const std::string& ruta) = 0;
  // A web address ("https://...").
  virtual bool Abrirdireccion(const std::string& direccion) = 0;
  // The desktop entry of the program that opens files of this MIME type
  // ("org.gnome.Evince.desktop"), empty when there is none or the desktop
  // cannot say.
  virtual std::string Programapredeterminado(const std::string& tipomime) = 0;
};

// The one in use: the desktop's until another is set.
Documentos& Documentosactuales();
// Sets it (not owned); nullptr goes back to the desktop's.
void Establecerdocumentos(Documentos* documentos);

// Shorthands through the one in use.
bool Abrirdocumento(const std::string& ruta);
bool Abrirdireccion(const std::string& direccion);
std::string Programapredeterminado(const std::string& tipomime);
// Whether the desktop names a program for files of that MIME type.
bool Hayprogramapara(const std::string& tipomime);

// How long the desktop's opener is watched (ms): one that fails does so
// within it (no program for the type, a program that cannot start); one
// still running after it has handed the file to a program that stays open.
inline constexpr int kMomentodelabridor = 1500;

// The one rule of every command that shows the user a document: the help,
// the summary report, the viewer's pages. hayprograma is the desktop's
// answer for the document's kind, asked first. When it names no program the
// user is told (avisar) before the document is handed over all the same, as
// the desktop may still find a way; when it names one but the opener fails,
// the user is told after. avisar runs at most once; true when the document
// was shown as far as the desktop tells.
bool Mostrardocumento(const std::string& ruta, bool hayprograma, const std::function<void()>& avisar);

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
class Documentosanotados final : public Documentos {
 public:
  Documentosanotados() { Establecerdocumentos(this); }
  ~Documentosanotados() override { Establecerdocumentos(nullptr); }
  bool Abrirdocumento(const std::string& ruta) override {
    documentos.push_back(ruta);
    return resultado;
  }
  bool Abrirdireccion(const std::string& direccion) override {
    direcciones.push_back(direccion);
    return resultado;
  }
  std::string Programapredeterminado(const std::string& tipomime) override {
    tipos.push_back(tipomime);
    return programa;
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
