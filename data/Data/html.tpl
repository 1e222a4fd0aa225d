object TEasyHolder
  P = <
    item
      Name = 'a'
      Desc = 'Link '
      Code.Strings = (
        '<a href="|"></a>')
    end
    item
      Name = 'b'
      Desc = 'Bold text '
      Code.Strings = (
        '<b>|</b>')
    end
    item
      Name = 'br'
      Desc = 'Line break '
      Code.Strings = (
        '<br>|')
    end
    item
      Name = 'comment'
      Desc = 'Comment '
      Code.Strings = (
        '<!-- | -->')
    end
    item
      Name = 'div'
      Desc = 'Division '
      Code.Strings = (
        '<div>|</div>')
    end
    item
      Name = 'em'
      Desc = 'Emphasis '
      Code.Strings = (
        '<em>|</em>')
    end
    item
      Name = 'h1'
      Desc = 'Heading 1 '
      Code.Strings = (
        '<h1>|</h1>')
    end
    item
      Name = 'h2'
      Desc = 'Heading 2 '
      Code.Strings = (
        '<h2>|</h2>')
    end
    item
      Name = 'i'
      Desc = 'Italic text '
      Code.Strings = (
        '<i>|</i>')
    end
    item
      Name = 'img'
      Desc = 'Image '
      Code.Strings = (
        '<img src="|" alt="">')
    end
    item
      Name = 'li'
      Desc = 'List item '
      Code.Strings = (
        '<li>|</li>')
    end
    item
      Name = 'link'
      Desc = 'Style sheet link '
      Code.Strings = (
        '<link rel="stylesheet" type="text/css" href="|">')
    end
    item
      Name = 'meta'
      Desc = 'Character set '
      Code.Strings = (
        '<meta http-equiv="Content-Type" content="text/html; charset=|">')
    end
    item
      Name = 'ol'
      Desc = 'Numbered list '
      Code.Strings = (
        '<ol>'
        '  <li>|</li>'
        '</ol>')
    end
    item
      Name = 'p'
      Desc = 'Paragraph '
      Code.Strings = (
        '<p>|</p>')
    end
    item
      Name = 'page'
      Desc = 'Empty page '
      Code.Strings = (
        '<!DOCTYPE html>'
        '<html>'
        '<head>'
        '<title>|</title>'
        '</head>'
        '<body>'
        ''
        '</body>'
        '</html>')
    end
    item
      Name = 'script'
      Desc = 'Script block '
      Code.Strings = (
        '<script type="text/javascript">'
        '|'
        '</script>')
    end
    item
      Name = 'span'
      Desc = 'Span '
      Code.Strings = (
        '<span>|</span>')
    end
    item
      Name = 'strong'
      Desc = 'Strong text '
      Code.Strings = (
        '<strong>|</strong>')
    end
    item
      Name = 'style'
      Desc = 'Style block '
      Code.Strings = (
        '<style type="text/css">'
        '|'
        '</style>')
    end
    item
      Name = 'table'
      Desc = 'Table '
      Code.Strings = (
        '<table>'
        '  <tr>'
        '    <td>|</td>'
        '  </tr>'
        '</table>')
    end
    item
      Name = 'ul'
      Desc = 'Bulleted list '
      Code.Strings = (
        '<ul>'
        '  <li>|</li>'
        '</ul>')
    end>
end
