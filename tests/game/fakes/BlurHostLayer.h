#pragma once

#include "engine/core/Mat4.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "game/widgets/CTilvBlur.h"

// Stands in for the main layer's drawing: while drawing itself, before its children, it runs the
// blur's hook, as the main layer does.
class BlurHostLayer : public eng::Layer {
public:
    static BlurHostLayer* create() {
        auto* layer = new BlurHostLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }

    void draw(eng::Renderer* renderer, const eng::Mat4& transform) override {
        CTilvBlur::GetInstance().addToDrawing(renderer, transform);
    }

private:
    BlurHostLayer() = default;
};
