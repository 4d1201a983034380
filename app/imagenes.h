#pragma once
// The pictures of the main window's image list, by the numbers the program
// uses (resources/recursos.h): 1 a subject, 3 a teacher, 11 a shift, and the
// menus' and buttons' pictures.
namespace plataforma {
class Listadeimagenes;
}

void Cargarimagenesdelarbol(plataforma::Listadeimagenes& lista);
