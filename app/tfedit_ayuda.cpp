// The help menu: the user's guide and the About box.
#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/ayuda.h"
#include "platform/dialogos.h"
#include "platform/documentos.h"
#include "resources/recursos.h"

std::string Documentodeayuda() { return plataforma::Archivodelprograma(recursos::Archivodeayuda); }

bool Haylectorpdf() { return plataforma::Hayprogramapara("application/pdf"); }

void TFEdit::Contenido1Click(QObject*) {
  // Without a known reader the notice comes first and the guide is handed
  // over all the same; a reader that fails to start brings the same notice.
  plataforma::Mostrardocumento(Documentodeayuda(), Haylectorpdf(), [this] {
    plataforma::Servicio().Aviso(this, kTitulosinlector, kAvisosinlector);
  });
}

void TFEdit::Acercade1Click(QObject*) { Mostraracercade(this); }
