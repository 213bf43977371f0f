#pragma once
// Icons from the program's resources.

#include <QIcon>
#include <QPixmap>

// The image of icon `id` closest to `size` pixels, scaled to it.
QPixmap IconPixmap(int id, int size);
// All images of icon `id`.
QIcon LoadIcon(int id);
