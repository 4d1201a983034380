#pragma once
// The About box: the program's picture, name and full version, the maker's
// web site and the name of the user running the program; Enter and Escape
// both press its one button.
#include "platform/formulario.h"
#include "store/version.h"

class QFrame;
class QLabel;
class QPushButton;

// The maker's web site as the About box shows it, and the page about this
// program that a click on it opens.
using tarvelo::kPaginadelprograma;
using tarvelo::kSitiowebdelautor;

class TAboutBox : public plataforma::Formulario {
 public:
  explicit TAboutBox(QWidget* Owner);

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QFrame* Bevel2 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* OKButton = nullptr;

  void Label5Click(QObject* Sender);
};

// Shows the About box modally over its owner and destroys it: the help menus
// of the main window and of the viewer.
void Mostraracercade(QWidget* propietario);
