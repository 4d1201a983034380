// The help menu: the user's guide and the About box.
#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/ayuda.h"
#include "platform/dialogos.h"
#include "platform/documentos.h"
#include "resources/recursos.h"

std::string Documentodeayuda() { return plataforma::Archivodelprograma(recursos::Archivodeayuda); }

bool Haylectorpdf() { return !plataforma::Programapredeterminado("application/pdf").empty(); }

void TFEdit::Contenido1Click(QObject*) {
  if (!Haylectorpdf()) plataforma::Servicio().Aviso(this, kTitulosinlector, kAvisosinlector);
  // Handed over even without a known reader: the desktop may still open it.
  plataforma::Abrirdocumento(Documentodeayuda());
}

void TFEdit::Acercade1Click(QObject*) { Mostraracercade(this); }
