#pragma once
// The one service through which the program shows message boxes (and, later,
// its other standard dialogs). The Qt implementation shows real dialogs; the
// scripted one, for tests, records every call and answers from a queue.
// Plain C++: the data store and the engine's writer may call it without Qt.
#include <string>

class QWidget;

namespace plataforma {

enum class Botones { aceptar, aceptarcancelar, sino, sinocancelar };
enum class Icono { ninguno, error, aviso, informacion, pregunta };
enum class Respuesta { ninguna, aceptar, cancelar, si, no };

struct Cuadrodemensaje {
  QWidget* propietario = nullptr;  // nullptr: no owner window
  std::u16string texto;
  std::u16string titulo;
  Botones botones = Botones::aceptar;
  Icono icono = Icono::ninguno;
  int predeterminado = 0;  // index of the default button, 0 = first
  bool modalsistema = false;
};

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  // A message box; returns the button chosen.
  virtual Respuesta Mensaje(const Cuadrodemensaje& cuadro) = 0;
  // The plain message box: the application's title as caption and one OK.
  virtual void Mostrarmensaje(const std::u16string& texto) = 0;
};

// The service in use. Until one is set, message boxes go nowhere and answer
// "ninguna" (a program without a screen has nothing to ask).
Dialogos& Servicio();
// Sets the service (not owned); nullptr goes back to the silent one.
void Establecerservicio(Dialogos* servicio);

// Shorthand for the common box.
Respuesta Mensaje(QWidget* propietario, const std::u16string& texto, const std::u16string& titulo,
                  Botones botones, Icono icono, int predeterminado = 0);

}  // namespace plataforma
