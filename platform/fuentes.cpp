/*
 * Builds fonts whose family list starts with Liberation Sans, leaving the family asked for as a
 * later fallback, with the size given in pixels or in points.
 */
#include "platform/fuentes.h"

#include <QStringList>

namespace plataforma {

namespace {

QStringList Familias(const QString& familia) {
  if (familia.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
  // Qt tries these in order: "Verdana" gives Liberation Sans, then DejaVu Sans, then Verdana.
  return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), familia};
}

}  // namespace

QFont Fuente(const QString& familia, int pixeles, Estilodefuente estilo) {
  QFont f;
  f.setFamilies(Familias(familia));
  f.setPixelSize(pixeles);
  f.setBold(estilo.negrita);
  f.setItalic(estilo.cursiva);
  f.setUnderline(estilo.subrayado);
  f.setStrikeOut(estilo.tachado);
  return f;
}

QFont Fuenteenpuntos(const QString& familia, int puntos) {
  QFont f;
  f.setFamilies(Familias(familia));
  f.setPointSize(puntos);
  return f;
}

}  // namespace plataforma
