// Program entry: one instance per user, then the main form and the message
// loop inside the top-level handlers.
#include <cstdlib>

#include "app/TFEdit.h"
#include "app/TFPuntero.h"
#include "app/principal.h"
#include "durable/estandar.h"
#include "platform/aplicacion.h"
#include "platform/impresoraqt.h"
#include "platform/instanciaunica.h"
#include "platform/pantalla.h"
#include "store/version.h"

int main(int argc, char** argv) {
  // Before anything opens a descriptor.
  tarvelo::Ocupardescriptoresestandar();
  // Without a display Qt could only abort: the user is told why instead.
  // A display named but out of reach is found when Qt's plugin tries it.
  if (!plataforma::Haypantalla(plataforma::Entornoactual())) return Iniciarsinpantalla();
  plataforma::Vigilararranque([] {
    std::_Exit(Iniciarsinpantalla(Textodepantallasinabrir(plataforma::Pantallanombrada(plataforma::Entornoactual()))));
  });
  plataforma::Aplicacion aplicacion(argc, argv);
  plataforma::Dejardevigilararranque();
  plataforma::Instanciaunica instancia;
  // Another instance runs: it has been asked to show its window; nothing
  // more happens here.
  if (!instancia.Tomar(QString::fromStdU16String(tarvelo::Titulodeprograma()))) return 0;
  Dialogosdeprograma dialogos;
  plataforma::Establecerservicio(&dialogos);
  // The system's printers (CUPS), for the viewer's print commands.
  plataforma::Impresoraqt impresora;
  plataforma::Establecerimpresora(&impresora);
  int codigo = Ejecutarprincipal([&] {
    Prepararaplicacion(aplicacion);
    std::unique_ptr<TFEdit> FEdit = Crearventanaprincipal(Lineadeordenes());
    instancia.Establecerventana(FEdit.get());
    FEdit->show();
    aplicacion.exec();
    instancia.Establecerventana(nullptr);
    return 0;
  });
  plataforma::Establecerimpresora(nullptr);
  plataforma::Establecerservicio(nullptr);
  return codigo;
}
