#pragma once
// Opening a document or a web address with the program the user's desktop
// has chosen for it, and asking which program that is for a kind of file:
// never through a shell command line. Tests put a recorder in place of the
// desktop.
#include <string>
#include <vector>

namespace plataforma {

class Documentos {
 public:
  virtual ~Documentos() = default;
  // A file by its UTF-8 path (made absolute); false when the desktop could
  // not hand it to a program. Nothing waits for the program that opens it.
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
  std::vector<std::string> documentos;
  std::vector<std::string> direcciones;
  std::vector<std::string> tipos;  // the MIME types asked about
  bool resultado = true;           // what every request to open answers
  std::string programa;            // what every question answers
};

}  // namespace plataforma
