#pragma once
// Icons from the program's resources.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The image of icon `id` closest to `size` pixels, scaled to it.
QPixmap IconPixmap(int id, int size);
// Icon `id`: its own images at their sizes, and at every other size its picture drawn at
// that size (or, without a picture, the nearest image scaled). It names its images' sizes
// and the desktop's larger sizes it is installed at, 48 and 256, as its sizes.
QIcon LoadIcon(int id);
// An SVG picture drawn into a square of `size` pixels on a transparent ground.
QImage DrawPicture(const QString& file, int size);
