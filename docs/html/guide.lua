-- SPDX-License-Identifier: GPL-3.0-or-later
-- Shapes the user guide on its way into one HTML page: a picture alone in its paragraph becomes a
-- figure captioned with its description, and a link into another Markdown file of the source,
-- which the page does not carry, becomes its text followed by that file's path in the source.

function Para(para)
  if #para.content == 1 and para.content[1].t == "Image" then
    -- The HTML writer makes a figure of an image whose title starts with "fig:".
    para.content[1].title = "fig:" .. para.content[1].title
    return para
  end
end

function Link(link)
  local file = link.target:match("^([^:#]+%.md)#?")
  if not file then
    return nil
  end
  -- The guide is docs/user-guide.md: its links count from docs/.
  local path = file:match("^%.%./(.*)") or ("docs/" .. file)
  local text = link.content
  text:extend({pandoc.Space(), pandoc.Str("in"), pandoc.Space(), pandoc.Code(path)})
  return text
end
