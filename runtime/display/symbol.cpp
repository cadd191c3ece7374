/*
 * Builds a clip from a symbol definition, falling back to a plain clip when the linked class
 * yields none.
 */
#include "runtime/display/symbol.h"

#include "runtime/display/movie_clip.h"
#include "runtime/log.h"

namespace bc {

std::shared_ptr<MovieClip> instantiateSymbol(std::shared_ptr<const SymbolDef> def) {
  std::shared_ptr<MovieClip> clip;
  if (def && def->factory) {
    clip = def->factory();
    if (!clip) log::error("symbol '" + def->name + "' of package '" + def->package + "': class '" + def->className + "' made nothing; a plain clip stands in");
  }
  if (!clip) clip = std::make_shared<MovieClip>();
  // Moved only here, since the factory and the error text read it.
  if (def) clip->applySymbol(std::move(def));
  return clip;
}

}  // namespace bc
