#pragma once
// The notice dialog every part of the program shows its notices with: a
// picture, the message word-wrapped in a box of fixed size, and "Aceptar",
// which Enter and Escape both press.
// The caller sets the caption (the notice's title) and the message, shows it
// modally and destroys it.
#include <string>
#include <string_view>

#include "platform/dialogosqt.h"
#include "platform/formulario.h"

class QLabel;
class QPushButton;

class TFPuntero : public plataforma::Formulario {
 public:
  explicit TFPuntero(QWidget* Owner);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;

  // The message into Label1, each CR LF, LF or lone CR a line break.
  void Ponermensaje(std::u16string_view texto);
};

// The message as the label shows it: CR LF and a lone CR become LF.
std::u16string Textodeaviso(std::u16string_view texto);

// The dialog service of the running program: Qt's dialogs, with the notices
// in TFPuntero.
class Dialogosdeprograma : public plataforma::Dialogosqt {
 public:
  void Aviso(QWidget* propietario, const std::u16string& titulo,
             const std::u16string& texto) override;
};
