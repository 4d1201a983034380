/*
 * Adds the pictures in ascending number from 0, since the program refers to them by number.
 */
#include "app/imagenes.h"

#include <QPixmap>

#include "platform/listadeimagenes.h"
#include "resources/recursos.h"

void Cargarimagenesdelarbol(plataforma::Listadeimagenes& lista) {
  for (int i = 0; i < recursos::Cantidaddeimagenes(); ++i)
    lista.Add(QPixmap(recursos::Rutaimagen(i)));
}
