// The help menu: the user's guide and the About box.
#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/ayuda.h"
#include "platform/dialogos.h"
#include "platform/documentos.h"
#include "resources/recursos.h"
#include "store/texto.h"
#include "viewercore/textos.h"

std::u16string Textodeavisosinlector(const std::string& guia) {
  return kAvisosinlector + (u"\r\n" + tarvelo::Utf8aUtf16(guia));
}

std::string Documentodeayuda() { return plataforma::Archivodelprograma(recursos::Archivodeayuda); }

void Haylectorpdf(std::function<void(bool)> respuesta) {
  plataforma::Programapredeterminado(
      "application/pdf", [r = std::move(respuesta)](const std::string& programa) { r(!programa.empty()); });
}

void TFEdit::Contenido1Click(QObject*) {
  // The guide is handed over all the same, and only when nothing opens it
  // is the user told: that a reader is needed, without a known one (the
  // desktop may open it otherwise, a browser), else where the guide is. The
  // window stays usable while the desktop answers.
  const std::string guia = Documentodeayuda();
  plataforma::Mostrardocumento(
      this, guia, Haylectorpdf,
      [guia](QWidget* ventana) {
        plataforma::Servicio().Aviso(ventana, kTitulosinlector, Textodeavisosinlector(guia));
      },
      [guia](QWidget* ventana) {
        plataforma::Servicio().Aviso(ventana, kTitulosinlector, tarvelo::Textodeayudanoabierta(guia));
      });
}

void TFEdit::Acercade1Click(QObject*) { Mostraracercade(this); }
