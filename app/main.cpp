// Program entry. For now the main form with its tree; its full design, the
// start-up order and the single-instance rule join it later.
#include "app/TFEdit.h"
#include "platform/aplicacion.h"
#include "platform/dialogosqt.h"
#include "store/version.h"

int main(int argc, char** argv) {
  plataforma::Aplicacion app(argc, argv);
  plataforma::Dialogosqt dialogos;
  plataforma::Establecerservicio(&dialogos);
  TFEdit FEdit;
  FEdit.SetCaption(QString::fromStdU16String(tarvelo::Titulodeprograma()));
  FEdit.resize(940, 650);
  FEdit.Establecerprincipal(true);
  FEdit.show();
  int codigo = app.exec();
  plataforma::Establecerservicio(nullptr);
  return codigo;
}
