#pragma once
// What the tests of the viewer's form share: a data folder made by hand, the
// scripted dialogs, a recorder in place of the desktop, an owner window, and
// ways to look at a viewer that an opener shows modally.
#include <QComboBox>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogosguionados.h"
#include "platform/documentos.h"
#include "platform/formulario.h"
#include "tests/support/carpetas.h"
#include "tests/viewercore/escuela.h"
#include "viewer/TFConsulta.h"

namespace prueba {

// Notices as caption and text.
using Avisos = std::vector<std::pair<std::u16string, std::u16string>>;

// The owner's caption.
inline const std::u16string kTitulodeldueno = u"Tarvelo 1.0";

class Pruebadeconsulta : public ConEntorno {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a check on the viewer that an opener shows modally, once it is on
  // the screen, then closes it through "Cerrar" (or its close box).
  void Mientrasseve(std::function<void(TFConsulta&)> comprobar, bool porlacruz = false);
  // The texts of the plain message boxes shown so far.
  std::vector<std::u16string> Mensajesmostrados() const;
  // The notices shown so far.
  Avisos Avisosmostrados() const;
  // The save dialogs shown so far.
  std::vector<plataforma::Dialogodearchivo> Dialogosdeguardar() const;

  std::string datos;  // the data folder, made
  plataforma::Dialogosguionados dialogos;
  plataforma::Documentosanotados documentos;
  plataforma::Formulario dueno;
  bool visto = false;  // Mientrasseve found the viewer on the screen
};

// Shift 2's own small school: "Zapata, Eva" gives Dibujo to 3º "C" on
// Friday 6th.
Escuela Escueladelatarde();

// Shift 1 of the print commands' tests: "Pérez, Ana", a free slot, "Abad,
// Luis" and "Gil, Eva", stored in that order; Luis gives Historia to 3º "A"
// on Monday 1st, Ana Matemática to 3º "A" on Tuesday 3rd and Friday 1st, Eva
// nothing.
Escuela Escueladelamanana();

std::vector<std::u16string> Elementos(const QComboBox* lista);
bool Vacias(const tarvelo::Celdas& celdas);
// The viewer on the screen, or nullptr.
TFConsulta* Consultavisible();

}  // namespace prueba
