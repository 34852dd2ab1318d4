/*
 * Drops the font's reference to its file data on destruction.
 */
#include "engine/render/QorResSCLFont.h"

QorResSCLFont::~QorResSCLFont() { fontData.reset(); }
