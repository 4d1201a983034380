// The help menu: the user's guide and the About box.
#include <QCoreApplication>
#include <QDir>

#include "app/TAboutBox.h"
#include "app/TFEdit.h"
#include "app/ayuda.h"
#include "app/documentos.h"
#include "platform/dialogos.h"
#include "resources/recursos.h"

QUrl Documentodeayuda() {
  return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath())
                                 .absoluteFilePath(QString::fromUtf8(recursos::Archivodeayuda)));
}

void TFEdit::Contenido1Click(QObject*) {
  if (!Haylectorpdf()) plataforma::Servicio().Aviso(this, kTitulosinlector, kAvisosinlector);
  // Handed over even without a known reader: the desktop may still open it.
  Serviciodedocumentos().Abrir(Documentodeayuda());
}

void TFEdit::Acercade1Click(QObject*) { Mostraracercade(this); }
