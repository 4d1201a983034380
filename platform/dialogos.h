#pragma once
// The one service through which the program shows message boxes, the notice
// dialog, the file dialogs and the print dialog. The Qt implementation shows real dialogs; the
// scripted one, for tests, records every call and answers from a queue.
// Plain C++: the data store and the engine's writer may call it without Qt.
#include <optional>
#include <string>

class QWidget;

namespace plataforma {

class Impresora;

enum class Botones { aceptar, aceptarcancelar, sino, sinocancelar };
enum class Icono { ninguno, error, aviso, informacion, pregunta };
enum class Respuesta { ninguna, aceptar, cancelar, si, no };

// What Escape and the window's close box answer on a message box with these
// buttons: "Cancelar" where there is one, the one button of a notice, and no
// answer at all (`ninguna`) on a question of "Sí" and "No". One of those two
// drops or deletes something ("No" to keeping the changes, "Sí" to deleting a
// teacher), and a key pressed to get away from a question must choose
// neither: every caller takes no answer as "stop, nothing changes".
Respuesta Respuestadeescape(Botones botones);

struct Cuadrodemensaje {
  QWidget* propietario = nullptr;  // nullptr: no owner window
  std::u16string texto;
  std::u16string titulo;
  Botones botones = Botones::aceptar;
  Icono icono = Icono::ninguno;
  int predeterminado = 0;  // index of the default button, 0 = first
  bool modalsistema = false;
};

// What an open or save dialog is asked to show.
struct Dialogodearchivo {
  QWidget* propietario = nullptr;
  std::u16string titulo;
  // Pairs of description and patterns, each part ended by "|":
  // "Tarvelo (*.tvl)|*.tvl|Todos los archivos (*.*)|*.*".
  std::u16string filtro;
  int indicefiltro = 1;         // the pair shown first, counted from 1
  std::string carpetainicial;   // UTF-8; empty: the dialog's own choice
  std::u16string nombre;        // file name proposed in the name field
  // Added to a chosen name that has no extension, without its dot: u"tvl".
  std::u16string extension;
  bool confirmarsobrescribir = false;  // save: ask before replacing a file
  bool debeexistir = false;            // open: only an existing file is accepted
};

// Where a window's file dialogs start, and what they leave behind for the
// next: the main window keeps one for all the program's file dialogs (the
// set dialogs and the pages') and hands it to the forms it opens.
class Carpetasdedialogos {
 public:
  virtual ~Carpetasdedialogos() = default;
  // The folder the next file dialog starts in (UTF-8); empty: the dialog's own choice.
  virtual std::string Carpetainicial() const = 0;
  // A dialog gave this file (UTF-8 path): the next one starts in its folder.
  virtual void Archivoelegido(const std::string& ruta) = 0;
};

// The print dialog's choices (the set Options), its page numbers and the
// range the user chose: the whole document, the selection (the teacher or
// group chosen on screen) or pages by number.
enum Opciondeimpresion : unsigned {
  poPrintToFile = 1u << 0,
  poPageNums = 1u << 1,
  poSelection = 1u << 2,
  poWarning = 1u << 3,
  poHelp = 1u << 4,
  poDisablePrintToFile = 1u << 5,
};
enum class Rangodeimpresion { prAllPages, prSelection, prPageNums };

// What the print dialog is asked to show; it keeps the range chosen last and
// offers it first the next time.
struct Dialogodeimpresion {
  QWidget* propietario = nullptr;
  unsigned Options = 0;  // Opciondeimpresion flags
  int FromPage = 0;
  int ToPage = 0;
  int MinPage = 0;
  int MaxPage = 0;
  Rangodeimpresion PrintRange = Rangodeimpresion::prAllPages;
};

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  // A message box; returns the button chosen.
  virtual Respuesta Mensaje(const Cuadrodemensaje& cuadro) = 0;
  // The plain message box: the application's title as caption and one OK.
  virtual void Mostrarmensaje(const std::u16string& texto) = 0;
  // The notice dialog: a title, a text that may span lines and "Aceptar".
  virtual void Aviso(QWidget* propietario, const std::u16string& titulo,
                     const std::u16string& texto) = 0;
  // File dialogs: the chosen path (UTF-8), or nothing when cancelled.
  virtual std::optional<std::string> Abrirarchivo(const Dialogodearchivo& dialogo) = 0;
  virtual std::optional<std::string> Guardararchivo(const Dialogodearchivo& dialogo) = 0;
  // The print dialog over the printer it sets up: true when the user
  // confirmed it, with the range chosen in dialogo.PrintRange. A service
  // that cannot show one cancels it.
  virtual bool Imprimir(Dialogodeimpresion& dialogo, Impresora& impresora);
};

// The service in use. Until one is set, dialogs go nowhere: message boxes
// answer "ninguna" and file dialogs are cancelled (a program without a screen
// has nothing to ask).
Dialogos& Servicio();
// Sets the service (not owned); nullptr goes back to the silent one.
void Establecerservicio(Dialogos* servicio);

// Shorthand for the common box.
Respuesta Mensaje(QWidget* propietario, const std::u16string& texto, const std::u16string& titulo,
                  Botones botones, Icono icono, int predeterminado = 0);

}  // namespace plataforma
