#pragma once
// TextureLibrary: images from the content folder by resource path ("Textures/CarBase/pearl"
// is content/Textures/CarBase/pearl.png), as Texture2D the game can draw and write to.
//
// PNG files only (8-bit grey, grey with alpha, RGB or RGBA; all become RGBA). Each path is
// read once and the texture is shared for the whole run, like every other resource: a
// caller that wants to write pixels into a texture (a damage map being reset) writes into
// the shared one on purpose. A missing file reads as null, quietly; a file that is not a
// readable PNG reads as null with one log line. LoadAll lists a folder sorted by path, so
// "the third base map" is the same texture on every launch. The content check
// (Resources::CheckAll) opens every .png once RegisterFileKind has run. Main thread only.

// One library serves both: the class lives in platform/render/TextureLibrary.h.
#include "platform/render/TextureLibrary.h"
