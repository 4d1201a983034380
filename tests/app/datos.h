#pragma once
// Records and working files for the main window's tests.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TFEdit.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "store/indice.h"
#include "store/registros.h"
#include "tests/support/carpetas.h"
#include "tests/support/registros.h"
#include "tests/support/vigilancia.h"

namespace prueba {

// The tests' way into the main form's state: its fields, by reference.
struct Camposdeedicion {
  tarvelo::Tabladeprofesores& profesores;
  tarvelo::Tabladeasignaturas& asignaturas;
  std::int32_t& profesoractual;
  std::int32_t& asignaturaactual;
  bool& indicecargado;
  std::int32_t& turno;
  int& archivoprofesores;
  int& archivoasignaturas;
  std::string& directorio;
  QString& rotuloprofesor;
  std::array<std::uint8_t, tarvelo::kCeldas>& bloqueadas;
  std::string& archivoconjunto;
  tarvelo::Codificacion& codificaciondeindice;
  bool& guardado;
};
Camposdeedicion Campos(TFEdit& f);
// Starts a form made without a command line as the program starts it, with
// `vigilancia` watching the seam from the first file on.
void Arrancarcon(TFEdit& f, Vigilancia& vigilancia, const std::vector<std::u16string>& linea);

// The program's window started as the program starts it, over whatever the
// data folder holds, and shown.
std::unique_ptr<TFEdit> Arrancarventana();
// The data folder saved as the set file `archivo`, then its working files
// removed, as a closed window leaves them.
void Guardaryvaciar(const std::string& datos, const std::u16string& archivo);

// The tree of a school whose shift 1 holds one teacher, Núñez, with two
// subjects in two groups.
inline const std::vector<tarvelo::Lineadeindice> kArboldenunez = {{0, u"1 - Turno mañana"},
                                                                  {1, u"Núñez, Begoña"},
                                                                  {2, u"Matemática 3º \"A\""},
                                                                  {2, u"Señales 3º \"B\""},
                                                                  {0, u"2 - Turno tarde"},
                                                                  {0, u"3 - Turno noche"}};

// Shift 1's teacher file name as it is on disk.
inline constexpr const char* kProfesores1 = "acma\xC3\xB1" "ana.dat";

// What a load of the index says of one record file that is there but cannot
// be read, written out: its path, the reason given, and what that means for
// its shift.
std::u16string Avisodeunilegible(const std::string& ruta, std::u16string_view motivo);

// Checks one recorded message box: owner, text, caption, buttons and icon.
void Escuadro(const plataforma::Llamada& l, const QWidget* propietario, std::u16string_view texto,
              std::u16string_view titulo, plataforma::Botones botones, plataforma::Icono icono);

// A test with the program's main window started over a data folder whose
// shift 1 holds one teacher; no message recorded yet, the set marked saved.
class Conventana : public ConEntorno {
 protected:
  void SetUp() override;
  plataforma::Dialogosguionados dialogos;
  std::string datos;
  std::unique_ptr<TFEdit> f;
};

// A test with the program's main window over records it writes first: the
// fixture writes the shift files into `datos`, then Abrir() writes the index
// the records give, starts the window, shows it active and forgets the
// messages so far. The set is marked saved before and after.
class Conescuela : public ConEntorno {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Abrir();
  // The tree's node with this text (a failure when none has it), and choosing
  // it as the user does, its change delay run out.
  plataforma::Nodo* Nodo(const char* texto);
  void Elegir(const char* texto);

  plataforma::Dialogosguionados dialogos;
  std::string datos;
  std::unique_ptr<TFEdit> f;
};

}  // namespace prueba
