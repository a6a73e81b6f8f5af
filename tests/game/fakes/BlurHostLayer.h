#pragma once

#include "engine/core/Mat4.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "game/widgets/CTilvBlur.h"

// Stands in for the main layer's drawing: while drawing itself, before its children, it runs the
// blur's pass and queues the lasers as a custom command in between.
class BlurHostLayer : public eng::Layer {
public:
    static BlurHostLayer* create() {
        auto* layer = new BlurHostLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }

    void draw(eng::Renderer* renderer, const eng::Mat4& transform) override {
        CTilvBlur& blur = CTilvBlur::GetInstance();
        if (!blur.drawStart(renderer)) {
            return;
        }
        eng::CustomCommand command;
        command.transform = transform;
        command.func = [](eng::Renderer& r, const eng::Mat4& t) {
            CTilvBlur::GetInstance().visitCustom(r, t, false);
        };
        renderer->addCommand(command);
        blur.drawEnd(renderer);
    }

private:
    BlurHostLayer() = default;
};
