#include "platform/fuentes.h"

#include <QStringList>

namespace plataforma {

QFont Fuente(const QString& familia, int pixeles, Estilodefuente estilo) {
  QStringList familias;
  if (familia.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
    familias = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
  else
    familias = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), familia};
  QFont f;
  f.setFamilies(familias);
  f.setPixelSize(pixeles);
  f.setBold(estilo.negrita);
  f.setItalic(estilo.cursiva);
  f.setUnderline(estilo.subrayado);
  f.setStrikeOut(estilo.tachado);
  return f;
}

}  // namespace plataforma
