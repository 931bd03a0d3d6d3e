/*
 * Builds the one shared registry on the first call to instance().
 */
#include "platform/featureregistry.h"

FeatureRegistry &FeatureRegistry::instance()
{
    static FeatureRegistry registry;
    return registry;
}
