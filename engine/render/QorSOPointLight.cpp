/*
 * Builds a point light that only carries its radius.
 */
#include "engine/render/QorSOPointLight.h"

QorSOPointLight::QorSOPointLight(float lightRadius) : QorSO(QorSceneGraph::kKindPointLight), radius(lightRadius) {}

QorSOPointLight::~QorSOPointLight() = default;
